// Every song that ships with the game, loaded as the game loads it, and checked for what the
// modes rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "music/song_note_table.h"
#include "songs/load_song.h"
#include "songs/song.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ShippedSongs() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(ZAVO_GAME_DIR, error)) {
    if (entry.path().extension() == ".ZAV") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Loads in the game folder, as the song chooser would.
Song Load(const std::string& name, int soundCardFlag) {
  const fs::path was = fs::current_path();
  fs::current_path(ZAVO_GAME_DIR);
  Song song;
  LoadSong(name, soundCardFlag, song);
  fs::current_path(was);
  return song;
}

TEST(Repertoire, EverySourceShipsAsASongWithAShortName) {
  const std::vector<std::string> shipped = ShippedSongs();
  EXPECT_GE(shipped.size(), 16u);
  EXPECT_NE(std::find(shipped.begin(), shipped.end(), "OLDMCDON"), shipped.end())
      << "the start-up song is missing";
  for (const auto& entry : fs::directory_iterator(fs::path(ZAVO_SOURCE_DIR) / "game" / "songs")) {
    if (entry.path().extension() != ".abc") continue;
    std::string name = entry.path().stem().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_LE(name.size(), 8u) << name;
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), name), shipped.end())
        << entry.path().filename() << " was not made into " << name << ".ZAV";
  }
}

class ShippedSong : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedSong, MelodyFitsTheKeyboardAndEndsWithTheZeroRecord) {
  const Song song = Load(GetParam(), 1);
  const int count = song.recordCount;
  ASSERT_GE(count, 2) << "no melody";
  ASSERT_LE(count, SongCapacity);
  const SongVoice& melody = song.voices[0];
  for (int k = 1; k < count; ++k) {
    const SongNoteEntry* entry = FindSongNote(melody.notes[k]);
    EXPECT_TRUE(entry != nullptr && entry->keyLabel != '\0')
        << "record " << k << ": melody note " << melody.notes[k] << " has no key";
  }
  for (int v = 0; v < kSongVoiceCount; ++v) EXPECT_EQ(song.voices[v].notes[count], 0) << v;
}

TEST_P(ShippedSong, EndTimesSuitEveryPlayingMode) {
  const Song song = Load(GetParam(), 1);
  const int count = song.recordCount;
  for (int v = 0; v < kSongVoiceCount; ++v) {
    const SongList& times = song.voices[v].times;
    for (int k = 1; k <= count; ++k) {
      // The accompaniment steps a voice only on a tick that equals its end time over 4.
      EXPECT_EQ(times[k] % 4, 0) << "voice " << v + 1 << " record " << k;
      EXPECT_LE(times[k], 32767);
      EXPECT_GE(times[k], times[k - 1]) << "voice " << v + 1 << " record " << k;
    }
  }
  // Every melody note lasts at least one tick, so the melody's end times rise strictly and the
  // accompaniment mode reaches the end of the song.
  for (int k = 1; k < count; ++k)
    EXPECT_GT(song.voices[0].times[k], song.voices[0].times[k - 1]) << "record " << k;
  const int melodyEnd = song.voices[0].times[count];
  EXPECT_LE(song.voices[1].times[count], melodyEnd);
  EXPECT_LE(song.voices[2].times[count], melodyEnd);
  EXPECT_GT(song.voices[1].times[count], 0) << "no accompaniment in voice 2";
  EXPECT_GT(song.voices[2].times[count], 0) << "no accompaniment in voice 3";
}

TEST_P(ShippedSong, AccompanimentNotesAreSoundedOrRests) {
  const Song song = Load(GetParam(), 0);
  for (int v = 1; v <= 2; ++v) {
    for (int k = 1; k < song.recordCount; ++k) {
      const int note = song.voices[v].notes[k];
      // The song playback leaves notes of 23 and below silent; 0 is the rest.
      EXPECT_TRUE(note == 0 || (note > 23 && note < 128))
          << "voice " << v + 1 << " record " << k << ": " << note;
      if (note != 0) {
        EXPECT_GE(song.voices[v].times[k], 4);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSong, ::testing::ValuesIn(ShippedSongs()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedSong);

}  // namespace
}  // namespace zavo
