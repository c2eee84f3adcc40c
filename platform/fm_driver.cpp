// The FM driver: MIDI-like channels on the OPL2 chip, talking to the card through its ports.
//
// Voices. Channels 0 to 15 share the chip's 9 melodic voices (6 in percussion mode, where
// channels 11 to 15 are the bass drum, snare drum, tom-tom, top cymbal and hi-hat). A note takes
// the free voice that was released longest ago, so release tails ring on as long as possible.
// When every voice sounds, the note that gives way is the oldest one of the channel holding the
// most sounding notes (ties: the oldest overall): notes left ringing on one channel go first,
// and a lone melody note on another channel is not cut.
//
// Registers are written only when their value changes; the driver keeps a copy of the chip's.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>

#include "machine/machine.h"
#include "platform/fm.h"
#include "platform/fm_log.h"
#include "platform/fm_pitch.h"
#include "platform/keyboard.h"
#include "platform/ports.h"

namespace zavo {
namespace {

constexpr int kChannels = 16;
constexpr int kVoices = 9;
constexpr int kFirstPercussionChannel = 11;
constexpr std::size_t kLogCapacity = 65536;

// Operator offsets of the modulator of each voice; the carrier is 3 above.
constexpr std::array<std::uint8_t, kVoices> kModulator = {0x00, 0x01, 0x02, 0x08, 0x09,
                                                          0x0A, 0x10, 0x11, 0x12};

enum Drum { kBassDrum, kSnareDrum, kTomTom, kCymbal, kHiHat, kDrums };
constexpr std::array<std::uint8_t, kDrums> kDrumBit = {0x10, 0x08, 0x04, 0x02, 0x01};
constexpr std::array<int, kDrums> kDrumVoice = {6, 7, 8, 8, 7};
// The one operator a single-operator drum plays, and whether it sits in a carrier slot (then
// the record's carrier bytes are used, else its modulator bytes).
constexpr std::array<std::uint8_t, kDrums> kDrumOperator = {0x13, 0x14, 0x12, 0x15, 0x11};
constexpr std::array<bool, kDrums> kDrumInCarrierSlot = {true, true, false, true, false};
// Pitches the drum voices start with in percussion mode.
constexpr std::array<int, 3> kDrumVoiceNote = {36, 67, 48};  // voices 6, 7, 8

struct Voice {
  int channel = -1;
  int note = -1;
  int velocity = 0;
  bool on = false;
  std::uint64_t stamp = 0;  // when the note began (on) or was released (off)
};

struct DrumState {
  int note = -1;
  int velocity = 0;
  bool on = false;
};

struct Driver {
  bool initialised = false;
  bool busy = false;
  std::uint16_t base = 0x220;
  FmInstrumentBank bank{};
  std::array<int, kChannels> program{};
  bool rhythm = false;
  std::array<Voice, kVoices> voices{};
  std::array<DrumState, kDrums> drums{};
  std::array<int, 256> chip{};  // last value written to each register, -1 unknown
  std::uint64_t counter = 0;
};

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
std::deque<FmCall>& Log() {
  static std::deque<FmCall> log;
  return log;
}

int Record(FmOp op, int a, int b, int c, int result) {
  FmCall call;
  call.time = machine::TheMachine().clock.Now();
  call.op = op;
  call.a = a;
  call.b = b;
  call.c = c;
  call.result = result;
  std::lock_guard<std::mutex> lock(LogMutex());
  Log().push_back(call);
  if (Log().size() > kLogCapacity) Log().pop_front();
  return result;
}

// Marks the driver busy for one call; a call made meanwhile gets -1.
class Busy {
 public:
  explicit Busy(Driver& driver) : driver_(driver), taken_(!driver.busy) { driver.busy = true; }
  ~Busy() {
    if (taken_) driver_.busy = false;
  }
  bool Taken() const { return taken_; }

 private:
  Driver& driver_;
  bool taken_;
};

void WriteRegister(Driver& d, int reg, int value, bool force = false) {
  value &= 0xFF;
  if (!force && d.chip[reg] == value) return;
  OutPort(static_cast<std::uint16_t>(d.base + 8), static_cast<std::uint8_t>(reg));
  OutPort(static_cast<std::uint16_t>(d.base + 9), static_cast<std::uint8_t>(value));
  d.chip[reg] = value;
}

// Extra attenuation in the chip's 0.75 dB steps for a velocity of 1 to 255 (255 loudest).
int VelocityAttenuation(int velocity) {
  velocity = std::clamp(velocity, 1, 255);
  const double decibels = 20.0 * std::log10(255.0 / velocity);
  return std::min(63, static_cast<int>(std::lround(decibels / 0.75)));
}

int ScaledLevel(std::uint8_t levelByte, int velocity) {
  const int level = std::min(63, (levelByte & 0x3F) + VelocityAttenuation(velocity));
  return (levelByte & 0xC0) | level;
}

// An operator with attack rate 0 never rises, so a new note on it is silent. A note already
// sounding on it, though, would keep its level for good, and after its key-off too when the
// release rate is 0 as well (a zero record). Such an operator is written fully attenuated with
// the fastest release instead, so a sounding note that takes a silent program fades out.
bool NeverRises(std::uint8_t attackDecay) { return (attackDecay & 0xF0) == 0; }

int OperatorLevel(std::uint8_t levelByte, std::uint8_t attackDecay, int level) {
  return NeverRises(attackDecay) ? (levelByte | 0x3F) : level;
}

int OperatorRelease(std::uint8_t sustainRelease, std::uint8_t attackDecay) {
  return NeverRises(attackDecay) ? (sustainRelease | 0x0F) : sustainRelease;
}

int MelodicVoices(const Driver& d) { return d.rhythm ? 6 : kVoices; }

bool IsDrumChannel(const Driver& d, int channel) {
  return d.rhythm && channel >= kFirstPercussionChannel;
}

const FmInstrument& ProgramOf(const Driver& d, int channel) {
  return d.bank[static_cast<std::size_t>(d.program[channel])];
}

void LoadVoice(Driver& d, int voice, const FmInstrument& ins, int velocity) {
  const int mod = kModulator[voice];
  const int car = mod + 3;
  WriteRegister(d, 0x20 + mod, ins[0]);
  WriteRegister(d, 0x20 + car, ins[1]);
  WriteRegister(d, 0x40 + mod, OperatorLevel(ins[2], ins[4], ins[2]));
  WriteRegister(d, 0x40 + car, OperatorLevel(ins[3], ins[5], ScaledLevel(ins[3], velocity)));
  WriteRegister(d, 0x60 + mod, ins[4]);
  WriteRegister(d, 0x60 + car, ins[5]);
  WriteRegister(d, 0x80 + mod, OperatorRelease(ins[6], ins[4]));
  WriteRegister(d, 0x80 + car, OperatorRelease(ins[7], ins[5]));
  WriteRegister(d, 0xE0 + mod, ins[8]);
  WriteRegister(d, 0xE0 + car, ins[9]);
  WriteRegister(d, 0xC0 + voice, ins[10]);
}

void LoadDrum(Driver& d, int drum, const FmInstrument& ins, int velocity) {
  if (drum == kBassDrum) {
    LoadVoice(d, 6, ins, velocity);
    return;
  }
  const int op = kDrumOperator[drum];
  const int k = kDrumInCarrierSlot[drum] ? 1 : 0;  // carrier bytes are the odd ones
  WriteRegister(d, 0x20 + op, ins[0 + k]);
  WriteRegister(d, 0x40 + op,
                OperatorLevel(ins[2 + k], ins[4 + k], ScaledLevel(ins[2 + k], velocity)));
  WriteRegister(d, 0x60 + op, ins[4 + k]);
  WriteRegister(d, 0x80 + op, OperatorRelease(ins[6 + k], ins[4 + k]));
  WriteRegister(d, 0xE0 + op, ins[8 + k]);
}

void WritePitch(Driver& d, int voice, int note, bool keyOn) {
  const FmPitch pitch = FmNotePitch(note);
  WriteRegister(d, 0xA0 + voice, pitch.fnumber & 0xFF);
  WriteRegister(d, 0xB0 + voice, (keyOn ? 0x20 : 0) | (pitch.block << 2) | (pitch.fnumber >> 8));
}

void KeyOff(Driver& d, int voice) { WriteRegister(d, 0xB0 + voice, d.chip[0xB0 + voice] & 0x1F); }

int RhythmRegister(const Driver& d) { return d.chip[0xBD] < 0 ? 0 : d.chip[0xBD]; }

int PickVoice(const Driver& d) {
  const int count = MelodicVoices(d);
  int best = -1;
  for (int v = 0; v < count; ++v) {
    if (!d.voices[v].on && (best < 0 || d.voices[v].stamp < d.voices[best].stamp)) best = v;
  }
  if (best >= 0) return best;
  std::array<int, kChannels> sounding{};
  for (int v = 0; v < count; ++v) ++sounding[d.voices[v].channel];
  for (int v = 0; v < count; ++v) {
    if (best < 0) {
      best = v;
      continue;
    }
    const int mine = sounding[d.voices[v].channel];
    const int theirs = sounding[d.voices[best].channel];
    if (mine > theirs || (mine == theirs && d.voices[v].stamp < d.voices[best].stamp)) best = v;
  }
  return best;
}

void DrumOn(Driver& d, int channel, int note, int velocity) {
  const int drum = channel - kFirstPercussionChannel;
  LoadDrum(d, drum, ProgramOf(d, channel), velocity);
  WritePitch(d, kDrumVoice[drum], note, false);
  const int bits = RhythmRegister(d);
  if (bits & kDrumBit[drum]) WriteRegister(d, 0xBD, bits & ~kDrumBit[drum]);
  WriteRegister(d, 0xBD, RhythmRegister(d) | kDrumBit[drum]);
  d.drums[drum] = {note, velocity, true};
}

void DrumOff(Driver& d, int channel, int note) {
  const int drum = channel - kFirstPercussionChannel;
  if (!d.drums[drum].on || d.drums[drum].note != note) return;
  WriteRegister(d, 0xBD, RhythmRegister(d) & ~kDrumBit[drum]);
  d.drums[drum].on = false;
}

void NoteOff(Driver& d, int channel, int note) {
  if (IsDrumChannel(d, channel)) {
    DrumOff(d, channel, note);
    return;
  }
  for (int v = 0; v < MelodicVoices(d); ++v) {
    Voice& voice = d.voices[v];
    if (voice.on && voice.channel == channel && voice.note == note) {
      KeyOff(d, v);
      voice.on = false;
      voice.stamp = ++d.counter;
    }
  }
}

void NoteOn(Driver& d, int channel, int note, int velocity) {
  if (IsDrumChannel(d, channel)) {
    DrumOn(d, channel, note, velocity);
    return;
  }
  int v = -1;
  for (int i = 0; i < MelodicVoices(d) && v < 0; ++i) {
    if (d.voices[i].on && d.voices[i].channel == channel && d.voices[i].note == note) v = i;
  }
  if (v < 0) v = PickVoice(d);
  KeyOff(d, v);  // a retriggered or stolen voice starts its envelope again
  d.voices[v] = {channel, note, velocity, true, ++d.counter};
  LoadVoice(d, v, ProgramOf(d, channel), velocity);
  WritePitch(d, v, note, true);
}

void AllProgramsZero(Driver& d) { d.program.fill(0); }

void SilenceAll(Driver& d) {
  for (int v = 0; v < kVoices; ++v) {
    // The fastest release on both operators: silence within a few milliseconds. The next note
    // on the voice loads its instrument's own release again.
    const int mod = kModulator[v];
    WriteRegister(d, 0x80 + mod, (d.chip[0x80 + mod] & 0xF0) | 0x0F);
    WriteRegister(d, 0x80 + mod + 3, (d.chip[0x80 + mod + 3] & 0xF0) | 0x0F);
    KeyOff(d, v);
    if (d.voices[v].on) d.voices[v].stamp = ++d.counter;
    d.voices[v].on = false;
  }
  WriteRegister(d, 0xBD, RhythmRegister(d) & 0xE0);
  for (DrumState& drum : d.drums) drum.on = false;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }
bool ValidNote(int note) { return note >= 0 && note < 128; }
bool ValidVelocity(int velocity) { return velocity >= 0 && velocity <= 255; }

}  // namespace

int FmInit(std::uint16_t basePort) {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken()) return Record(FmOp::Init, basePort, 0, 0, -1);
  d.base = basePort;
  d.chip.fill(-1);
  // Chip reset: every register to zero, then waveform select on so instruments get theirs,
  // and both timers masked with their flags cleared. The operators' levels go to full
  // attenuation and their release to the fastest instead: a release rate of 0 would hold a note
  // still sounding (or just let go by FmAllNotesOff) at its level for good.
  for (int reg = 0x01; reg <= 0xF5; ++reg) {
    int value = 0;
    if (reg >= 0x40 && reg <= 0x55) value = 0x3F;
    if (reg >= 0x80 && reg <= 0x95) value = 0x0F;
    WriteRegister(d, reg, value, true);
  }
  WriteRegister(d, 0x01, 0x20);
  WriteRegister(d, 0x04, 0x60);
  WriteRegister(d, 0x04, 0x80, true);
  d.chip[0x04] = 0x60;
  d.rhythm = false;
  d.voices = {};
  d.drums = {};
  AllProgramsZero(d);
  d.initialised = true;
  return Record(FmOp::Init, basePort, 0, 0, 0);
}

int FmSetInstrumentBank(const FmInstrumentBank& bank) {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken() || !d.initialised) return Record(FmOp::SetInstrumentBank, 0, 0, 0, -1);
  d.bank = bank;
  AllProgramsZero(d);
  return Record(FmOp::SetInstrumentBank, 0, 0, 0, 0);
}

int FmAllNotesOff() {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken() || !d.initialised) return Record(FmOp::AllNotesOff, 0, 0, 0, -1);
  SilenceAll(d);
  return Record(FmOp::AllNotesOff, 0, 0, 0, 0);
}

int FmNoteOn(int channel, int note, int velocity) {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken() || !d.initialised || !ValidChannel(channel) || !ValidNote(note) ||
      !ValidVelocity(velocity))
    return Record(FmOp::NoteOn, channel, note, velocity, -1);
  if (velocity == 0) NoteOff(d, channel, note);
  else NoteOn(d, channel, note, velocity);
  return Record(FmOp::NoteOn, channel, note, velocity, 0);
}

int FmNoteOff(int channel, int note, int velocity) {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken() || !d.initialised || !ValidChannel(channel) || !ValidNote(note))
    return Record(FmOp::NoteOff, channel, note, velocity, -1);
  NoteOff(d, channel, note);
  return Record(FmOp::NoteOff, channel, note, velocity, 0);
}

int FmProgramChange(int channel, int program) {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken() || !d.initialised || !ValidChannel(channel) || program < 0 || program > 127)
    return Record(FmOp::ProgramChange, channel, program, 0, -1);
  d.program[channel] = program;
  // A program whose output operator never rises sounds nothing: the channel's sounding notes
  // end with it rather than linger faintly at full attenuation.
  const FmInstrument& ins = ProgramOf(d, channel);
  if (IsDrumChannel(d, channel)) {
    const int drum = channel - kFirstPercussionChannel;
    if (d.drums[drum].on) {
      LoadDrum(d, drum, ins, d.drums[drum].velocity);
      if (NeverRises(ins[kDrumInCarrierSlot[drum] ? 5 : 4])) DrumOff(d, channel, d.drums[drum].note);
    }
  } else {
    for (int v = 0; v < MelodicVoices(d); ++v) {
      Voice& voice = d.voices[v];
      if (!voice.on || voice.channel != channel) continue;
      LoadVoice(d, v, ins, voice.velocity);
      if (NeverRises(ins[5])) {
        KeyOff(d, v);
        voice.on = false;
        voice.stamp = ++d.counter;
      }
    }
  }
  return Record(FmOp::ProgramChange, channel, program, 0, 0);
}

int FmSetRhythmMode(int value) {
  StepBoundary();
  Driver& d = TheDriver();
  Busy busy(d);
  if (!busy.Taken() || !d.initialised) return Record(FmOp::SetRhythmMode, value, 0, 0, -1);
  const bool rhythm = value != 0;
  if (rhythm && !d.rhythm) {
    for (int v = 6; v < kVoices; ++v) {
      if (d.voices[v].on) KeyOff(d, v);
      d.voices[v].on = false;
    }
    for (int v = 6; v < kVoices; ++v) WritePitch(d, v, kDrumVoiceNote[v - 6], false);
  }
  d.drums = {};
  WriteRegister(d, 0xBD, rhythm ? 0x20 : 0x00);
  d.rhythm = rhythm;
  AllProgramsZero(d);
  return Record(FmOp::SetRhythmMode, value, 0, 0, 0);
}

std::vector<FmCall> FmCallLog() {
  std::lock_guard<std::mutex> lock(LogMutex());
  return {Log().begin(), Log().end()};
}

void ClearFmCallLog() {
  std::lock_guard<std::mutex> lock(LogMutex());
  Log().clear();
}

std::vector<FmSoundingNote> FmSoundingNotes() {
  const Driver& d = TheDriver();
  std::vector<FmSoundingNote> notes;
  for (int v = 0; v < MelodicVoices(d); ++v) {
    if (d.voices[v].on) notes.push_back({d.voices[v].channel, d.voices[v].note, v});
  }
  if (d.rhythm) {
    for (int drum = 0; drum < kDrums; ++drum) {
      if (d.drums[drum].on)
        notes.push_back({kFirstPercussionChannel + drum, d.drums[drum].note, kDrumVoice[drum]});
    }
  }
  return notes;
}

int FmChannelProgram(int channel) {
  if (!ValidChannel(channel)) return -1;
  return TheDriver().program[channel];
}

}  // namespace zavo
