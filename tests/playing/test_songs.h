// Songs made in memory for the playback tests, as the loader would leave them.
#pragma once
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "songs/song.h"

namespace zavo::test {

using VoiceNotes = std::vector<std::pair<int, int>>;  // note, duration in song time units

// Voices 1, 2, 3... from `voices`; the closing zero record follows the longest voice. With
// endTimes (a sound card) the durations become running end times, as the loader makes them.
inline Song MakeSong(const std::vector<VoiceNotes>& voices, bool endTimes) {
  Song song;
  std::size_t records = 0;
  for (const VoiceNotes& voice : voices) records = std::max(records, voice.size());
  song.recordCount = static_cast<std::int16_t>(records + 1);
  for (std::size_t v = 0; v < voices.size(); ++v) {
    int end = 0;
    for (std::size_t k = 1; k <= records + 1; ++k) {
      int note = 0, duration = 0;
      if (k <= voices[v].size()) std::tie(note, duration) = voices[v][k - 1];
      end += duration;
      song.voices[v].notes[k] = static_cast<std::int16_t>(note);
      song.voices[v].times[k] = static_cast<std::int16_t>(endTimes ? end : duration);
    }
  }
  return song;
}

}  // namespace zavo::test
