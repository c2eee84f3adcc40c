#include "shell/run_pass.h"

#include "art/graphics_title.h"
#include "art/text_logo.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/fm.h"
#include "playing/play_song_fm.h"
#include "playing/play_song_speaker.h"
#include "shell/graphics_probe.h"
#include "shell/key_legend.h"
#include "shell/placeholders.h"
#include "shell/traps.h"
#include "shell/welcome_screen.h"
#include "songs/load_song.h"
#include "sound/instrument_bank.h"

namespace zavo {

namespace {

constexpr const char* kDefaultSongName = "OLDMCDON";
constexpr float kWelcomeSeconds = 1.0f;

void SetUpFmChip(ProgramState& state) {
  MainLoopState& loop = state.loop;
  FmInit(state.card.basePort);
  loop.fmChipSetUp = true;
  LoadInstrumentBank(state.instrumentBank);
  FmSetInstrumentBank(state.instrumentBank);
  FmSetRhythmMode(1);
  loop.silenceToggle = 0;
  // The three voices, then the percussion channels; the timbre keys go on from the last one.
  constexpr int kStartPrograms[][2] = {{0, 7}, {1, 0}, {2, 9}, {11, 4}, {13, 5}, {12, 6}};
  for (const auto& [channel, program] : kStartPrograms) {
    loop.timbreCounter = program;
    FmProgramChange(channel, loop.timbreCounter);
  }
}

PlaybackCalls MakePlaybackCalls(ProgramState& state) {
  PlaybackCalls calls;
  // No main menu yet: ESC on the playback screen starts a new pass.
  calls.showManual = [&state] { PlaceholderShowManual(state.loop.colourFlag, state.loop.soundCardFlag); };
  return calls;
}

}  // namespace

void RunPass(ProgramState& state) {
  MainLoopState& loop = state.loop;

  loop.passCount += 1;
  const bool firstPass = loop.passCount == 1;
  if (loop.songName != loop.startSongName) state.tempo.speakerTempoDivisor = 2;
  // The instrument data is read from its start by every LoadInstrumentBank, so there is no
  // reader to rewind here.
  ClearScreen();

  const WorkRecord read = ReadWorkRecord();
  loop.colourFlag = read.colourFlag;

  ArmMainTraps(loop);
  loop.wrapPrograms = {0, 7, 9};

  loop.fmChipFlag = 0;
  loop.soundCardFlag = 0;
  if (ParseBlasterVariable(state.card) == kBlasterOk) loop.soundCardFlag = 1;
  if ((DetectSoundHardware(state.card) & kFmChipPresent) != 0) loop.fmChipFlag = 1;

  if (firstPass) {
    DrawWelcomeScreen(loop.colourFlag);
    WaitSeconds(kWelcomeSeconds);
  }

  ProbeGraphicsScreen(1, loop.colourFlag);

  WorkRecord written = read;
  written.colourFlag = static_cast<std::int16_t>(loop.colourFlag);
  written.fmChipFlag = static_cast<std::int16_t>(loop.fmChipFlag);
  // A work file that cannot be written does not stop the game: the values in memory hold.
  WriteWorkRecord(written);
  state.sharedRecordCopy.values = written;

  if (loop.songName.empty()) loop.songName = kDefaultSongName;

  if (loop.colourFlag == 0) {
    DrawTextLogo(0);
  } else {
    DrawGraphicsTitle();
  }
  DrawKeyLegend();

  if (loop.soundCardFlag != 0) SetUpFmChip(state);

  if (firstPass) {
    loop.startSongName = loop.songName;
    LoadSong(loop.songName, loop.soundCardFlag, state.song);
  }

  loop.listenFlag = 1;

  const PlaybackCalls calls = MakePlaybackCalls(state);
  if (loop.soundCardFlag == 1) {
    PlaySongFm(loop.colourFlag, state.tempo.fmTickSeconds, loop.soundCardFlag, state.song, calls);
  } else {
    PlaySongSpeaker(loop.colourFlag, loop.listenFlag, state.tempo.speakerTempoDivisor,
                    loop.soundCardFlag, state.song, calls);
  }
}

void RunMainLoop(ProgramState& state) {
  for (;;) RunPass(state);
}

}  // namespace zavo
