#include "playing/play_song_fm.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "art/animate_figure.h"
#include "music/tempo.h"
#include "music/transpose.h"
#include "platform/clock.h"
#include "platform/fm.h"
#include "platform/keyboard.h"
#include "playing/playback_keys.h"
#include "playing/rhythm_key.h"
#include "playing/voice_help.h"

namespace zavo {
namespace {

constexpr int kPlayedVoices = 3;  // voices 1 to 3 on channels 0 to 2; voice 4 is not played
constexpr int kNoteOnVelocity = 103;
constexpr int kNoteOffVelocity = 64;
constexpr int kHighestSilentNote = 23;
constexpr float kTimeUnitsPerTick = 4.0f;
constexpr float kPauseSeconds = 3.0f;

enum class Next { Advance, Pause, Leave };

struct FmPlayback {
  int& colourFlag;
  float& fmTickSeconds;
  int& soundCardFlag;
  Song& song;
  const PlaybackCalls& calls;

  // One pass: the tick count and each voice's place in its lists.
  float tickCount = -1.0f;
  std::array<std::int16_t, kPlayedVoices> index{};
  std::array<bool, kPlayedVoices> held{};  // out of data and silenced
};

// The last place a voice may stand on: the song's closing record, never past the lists, so
// a voice whose data end early never plays what an older song left behind.
int LastPlace(const Song& song) { return std::clamp<int>(song.recordCount, 0, SongCapacity); }

void StartPass(FmPlayback& p) {
  p.tickCount = -1.0f;
  p.index = {};
  p.held = {};
}

void ReleaseCurrentNotes(const FmPlayback& p) {
  for (int v = 0; v < kPlayedVoices; ++v) {
    FmNoteOff(v, p.song.voices[v].notes[p.index[v]], kNoteOffVelocity);
  }
}

void OpenMenu(const FmPlayback& p) {
  FmAllNotesOff();
  RunMainMenu(p.calls);  // the FM form leaves after the menu whatever it decided
}

// A key read during a tick; every test looks at the same key, in this order.
Next TickKey(FmPlayback& p, std::string key) {
  if (IsLetterKey(key, 'a')) RunShowManual(p.calls);
  if (IsLetterKey(key, 'h')) {
    FmAllNotesOff();
    ShowVoiceHelp();
  }
  if (IsLetterKey(key, 't')) {
    ReleaseCurrentNotes(p);
    TransposeScreen(p.soundCardFlag, p.song);
  }
  if (GoesToBeatKeys(key)) {
    PlayRhythmKey(key, 0, 0, 0);
    key.clear();
  }
  if (IsEscapeKey(key)) {
    OpenMenu(p);
    return Next::Leave;
  }
  if (key == kKeyRight) p.fmTickSeconds = FmTempoFaster(p.fmTickSeconds);
  if (key == kKeyLeft) p.fmTickSeconds = FmTempoSlower(p.fmTickSeconds);
  if (IsEnterKey(key)) {
    FmAllNotesOff();
    return Next::Pause;
  }
  return Next::Advance;
}

// Every voice whose note has ended steps to its next place, at most one step per tick.
void AdvanceVoices(FmPlayback& p) {
  const int last = LastPlace(p.song);
  for (int v = 0; v < kPlayedVoices; ++v) {
    const SongVoice& voice = p.song.voices[v];
    std::int16_t& i = p.index[v];
    if (static_cast<float>(voice.times[i]) / kTimeUnitsPerTick > p.tickCount) continue;
    if (i >= last) {
      // Out of data: the voice holds its last place, silent, until the pass ends.
      if (!p.held[v]) FmNoteOff(v, voice.notes[i], kNoteOffVelocity);
      p.held[v] = true;
      continue;
    }
    FmNoteOff(v, voice.notes[i], kNoteOffVelocity);
    ++i;
    if (voice.notes[i] > kHighestSilentNote) {
      FmNoteOn(v, voice.notes[i], kNoteOnVelocity);
      if (v == 0) AnimateFigure(i, p.colourFlag);
    }
  }
}

// One pass through the song, tick by tick.
Next PlayOnePass(FmPlayback& p) {
  StartPass(p);
  for (;;) {
    p.tickCount += 1.0f;
    const float t0 = SecondsClock();
    // A key ends the tick at once; otherwise the tick runs its length. The platform sleeps
    // between polls, so the wait costs next to nothing.
    std::string key;
    do {
      key = ReadKey();
    } while (key.empty() && SecondsSince(t0) < p.fmTickSeconds);
    if (!key.empty()) {
      const Next next = TickKey(p, key);
      if (next != Next::Advance) return next;
    }
    AdvanceVoices(p);
    if (p.index[0] >= LastPlace(p.song)) {
      ReleaseCurrentNotes(p);
      FmAllNotesOff();
      return Next::Pause;
    }
  }
}

// The silence after a pass or Enter: Enter starts again at once, ESC opens the menu, the beat
// keys still play; after 3 seconds the song starts again.
Next PauseBetweenPasses(FmPlayback& p) {
  const float t0 = SecondsClock();
  for (;;) {
    const std::string key = ReadKey();
    if (IsEnterKey(key)) return Next::Advance;
    if (IsEscapeKey(key)) {
      OpenMenu(p);
      return Next::Leave;
    }
    if (GoesToBeatKeys(key)) PlayRhythmKey(key, 0, 0, 0);
    if (SecondsSince(t0) >= kPauseSeconds) return Next::Advance;
  }
}

}  // namespace

void PlaySongFm(int& colourFlag, float& fmTickSeconds, int& soundCardFlag, Song& song,
                const PlaybackCalls& calls) {
  FmPlayback p{colourFlag, fmTickSeconds, soundCardFlag, song, calls};
  for (;;) {
    if (PlayOnePass(p) == Next::Leave) return;
    if (PauseBetweenPasses(p) == Next::Leave) return;
  }
}

}  // namespace zavo
