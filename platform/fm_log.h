// What reached the FM driver, for tests: every call with its arguments, time and result.
#pragma once
#include <cstdint>
#include <vector>

namespace zavo {

enum class FmOp : std::uint8_t {
  Init,
  SetInstrumentBank,
  AllNotesOff,
  NoteOn,
  NoteOff,
  ProgramChange,
  SetRhythmMode,
};

struct FmCall {
  double time = 0.0;  // machine Clock::Now() when the call was made
  FmOp op = FmOp::Init;
  int a = 0;  // Init: base port; NoteOn/NoteOff/ProgramChange: channel; SetRhythmMode: value
  int b = 0;  // NoteOn/NoteOff: note; ProgramChange: program
  int c = 0;  // NoteOn/NoteOff: velocity
  int result = 0;
};

// The latest calls (up to 65536, oldest first) since the last ClearFmCallLog.
std::vector<FmCall> FmCallLog();
void ClearFmCallLog();

// A note the driver is sounding now, for tests and the help screens.
struct FmSoundingNote {
  int channel = 0;
  int note = 0;
  int voice = 0;  // chip voice 0..8; percussion instruments report their chip voice
};
std::vector<FmSoundingNote> FmSoundingNotes();
int FmChannelProgram(int channel);  // the channel's current program, -1 for a bad channel

}  // namespace zavo
