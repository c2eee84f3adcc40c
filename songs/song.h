// The current song: four voices of notes and times, and the melody's speaker cues.
#pragma once
#include <array>
#include <cstdint>

namespace zavo {

// Places per list after the fixed zero entry at index 0.
inline constexpr int SongCapacity = 200;
inline constexpr int kSongVoiceCount = 4;
// A song file is a run of fixed records; only the first 16 bytes of each are read.
inline constexpr int kSongRecordBytes = 128;

// Index k holds record k of the file; index 0 stays 0 (the start of the running sums and the
// "note before the first one").
using SongList = std::array<std::int16_t, SongCapacity + 1>;

struct SongVoice {
  SongList notes{};  // note numbers, 60 = middle C
  SongList times{};  // durations, or running end times when loaded for the sound card
};

// One instance for the whole run, owned by main and passed by reference.
struct Song {
  // Records of the last load, including the zero record the loader appends.
  std::int16_t recordCount = 0;
  std::array<SongVoice, kSongVoiceCount> voices{};  // voice 1 (the melody) first
  SongList speakerFrequency{};  // voice-1 cues in hertz, filled by PrepareSongCues
  SongList keyCode{};           // voice-1 cues: character code of the key to press
};

}  // namespace zavo
