/*
 * Sounds a song's first voice on the speaker, one place at a time from 1 up to the bounded count
 * that PrepareSongCues gives. Each turn reads one key and acts on it, then starts the note and a
 * silent tick and moves the figure. PlayTone waits out the tone before it, and that wait paces the
 * loop.
 */
#include "playing/play_song_speaker.h"

#include <algorithm>
#include <string>

#include "art/animate_figure.h"
#include "music/prepare_song_cues.h"
#include "music/tempo.h"
#include "music/transpose.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "playing/playback_keys.h"
#include "playing/voice_help.h"

namespace zavo {
namespace {

constexpr int kSilence = 0;
constexpr float kGapTicks = 1.0f;  // a silent clock tick between notes
constexpr float kAfterSongSeconds = 1.0f;

}  // namespace

void PlaySongSpeaker(int& colourFlag, int& listenFlag, int& speakerTempoDivisor,
                     int& soundCardFlag, Song& song, const PlaybackCalls& calls) {
  // Stands before the early return, so the cues are prepared even when nothing is to be played.
  const int noteCount = std::min(PrepareSongCues(song), SongCapacity);
  if (soundCardFlag != 0 || listenFlag == 0) return;

  const SongVoice& melody = song.voices[0];
  for (int h = 1; h <= noteCount; ++h) {
    // One key per note, before it sounds; every test looks at the same key.
    const std::string key = ReadKey();
    if (IsEscapeKey(key) && RunMainMenu(calls) == 1.0f) break;
    if (key == kKeyRight) speakerTempoDivisor = SpeakerTempoFaster(speakerTempoDivisor);
    if (key == kKeyLeft) speakerTempoDivisor = SpeakerTempoSlower(speakerTempoDivisor);
    if (IsLetterKey(key, 'a')) RunShowManual(calls);
    if (IsLetterKey(key, 'h')) ShowVoiceHelp();
    if (IsLetterKey(key, 't')) TransposeScreen(soundCardFlag, song);

    const int divisor = std::max(speakerTempoDivisor, kSlowestSpeakerTempo);
    // A larger divisor gives a shorter note: a time of 12 lasts 6 ticks at divisor 2 and 4 at 3.
    PlayTone(song.speakerFrequency[h], static_cast<float>(melody.times[h]) / divisor);
    PlayTone(kSilence, kGapTicks);
    AnimateFigure(h, colourFlag);
  }

  WaitSeconds(kAfterSongSeconds);
}

}  // namespace zavo
