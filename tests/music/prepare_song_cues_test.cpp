/*
 * Checks how a song's first voice is turned into two cue lists, speaker frequencies and key codes.
 * PrepareSongCues walks the notes from index 1 to the first zero and returns how many it passed.
 * Slots it does not write keep their earlier value, so the tests fill the lists with a marker
 * first and look for it afterwards.
 */
#include "music/prepare_song_cues.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zavo {
namespace {

constexpr std::int16_t kOld = -7;  // what an earlier song left in the cue lists

Song MelodySong(std::initializer_list<int> notes) {
  Song song;
  song.speakerFrequency.fill(kOld);
  song.keyCode.fill(kOld);
  // Notes start at index 1, so recordCount ends up one more than the number of notes given.
  int k = 1;
  for (int note : notes) song.voices[0].notes[k++] = static_cast<std::int16_t>(note);
  song.recordCount = static_cast<std::int16_t>(k);
  return song;
}

TEST(PrepareSongCues, StopsAtTheFirstZeroAndKeepsCodesOfKeylessNotes) {
  Song song = MelodySong({60, 80, 0, 62});
  // The zero in third place ends the melody, so the 62 behind it gets no cue. Note 80 has a pitch
  // but no key: its frequency is written and its key code stays.
  EXPECT_EQ(PrepareSongCues(song), 2);
  EXPECT_EQ(song.speakerFrequency[1], 262);
  EXPECT_EQ(song.keyCode[1], 'F');
  EXPECT_EQ(song.speakerFrequency[2], 830);
  EXPECT_EQ(song.keyCode[2], kOld);
  EXPECT_EQ(song.speakerFrequency[4], kOld);
  EXPECT_EQ(song.keyCode[4], kOld);
  EXPECT_EQ(song.speakerFrequency[0], kOld);  // index 0 is no note
}

TEST(PrepareSongCues, NotesOffTheKeyboardAreSkippedButCounted) {
  Song song = MelodySong({50, 54, 53, 88, 89, -3, 72, 0});
  // 50, 53, 89 and -3 have no table entry and leave their slots alone, yet positions still
  // advance: the zero is in place 8, hence 7.
  EXPECT_EQ(PrepareSongCues(song), 7);
  const int expectedFrequency[] = {kOld, 185, kOld, 1319, kOld, kOld, 523};
  const int expectedCode[] = {kOld, 'Q', kOld, '/', kOld, kOld, '\''};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(song.speakerFrequency[k], expectedFrequency[k - 1]) << k;
    EXPECT_EQ(song.keyCode[k], expectedCode[k - 1]) << k;
  }
}

TEST(PrepareSongCues, EmptyMelodyAndFullLists) {
  Song empty = MelodySong({0});
  EXPECT_EQ(PrepareSongCues(empty), 0);
  EXPECT_EQ(empty.speakerFrequency[1], kOld);

  Song full;
  // No zero ends this melody, so the walk has to stop at the capacity by itself, with the last
  // slot still filled.
  for (int k = 1; k <= SongCapacity; ++k) full.voices[0].notes[k] = 69;
  full.keyCode.back() = kOld;
  EXPECT_EQ(PrepareSongCues(full), SongCapacity);
  EXPECT_EQ(full.speakerFrequency[SongCapacity], 440);
  EXPECT_EQ(full.keyCode[SongCapacity], 'L');
}

}  // namespace
}  // namespace zavo
