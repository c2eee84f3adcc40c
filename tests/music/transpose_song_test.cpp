/*
 * Checks the arithmetic of TransposeSong, which shifts a song in place by a number of semitones.
 * Speaker frequencies are rescaled in each case, while the notes of the voices move only when the
 * card argument is 1. The changes cover the records from 1 up to, but not including, the one at
 * recordCount. Most tests build a uniform song with FlatSong, so one expected value serves for the
 * records or voices they look at.
 */
#include "music/transpose.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// A song of `records` records (the last one the zero record) with every frequency `frequency`.
Song FlatSong(int records, int note, int frequency) {
  Song song;
  song.recordCount = static_cast<std::int16_t>(records);
  // Fills 1 to records - 1: with 3 records, indices 1 and 2 get the note and index 3 stays zero.
  for (int k = 1; k < records; ++k) {
    for (SongVoice& voice : song.voices) voice.notes[k] = static_cast<std::int16_t>(note);
    song.speakerFrequency[k] = static_cast<std::int16_t>(frequency);
  }
  return song;
}

struct FrequencyCase {
  float shift;
  int before;
  int after;
};

class TransposeFrequency : public ::testing::TestWithParam<FrequencyCase> {};

// The scaled value is cut to a whole number before any halving. 440 down ten semitones is 246.9,
// giving 246. 4000 up five is 5339.4, cut to 5339; half of that is 2669.5, which goes to the even
// 2670. 3000 up ten gives 5345 and then 2672.5, which goes down to 2672.
TEST_P(TransposeFrequency, RescalesWithOrWithoutTheCard) {
  const FrequencyCase& c = GetParam();
  for (int card : {0, 1}) {
    Song song = FlatSong(3, 60, c.before);
    TransposeSong(c.shift, card, song);
    EXPECT_EQ(song.speakerFrequency[1], c.after) << "card " << card;
    EXPECT_EQ(song.speakerFrequency[2], c.after) << "card " << card;
  }
}

// Results above 5000 Hz are halved; an odd result's half goes to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransposeFrequency,
    ::testing::Values(FrequencyCase{1, 440, 466}, FrequencyCase{-10, 440, 246},
                      FrequencyCase{0, 440, 440}, FrequencyCase{0, 1319, 1319},
                      FrequencyCase{10, 1319, 2350}, FrequencyCase{5, 4000, 2670},
                      FrequencyCase{10, 3000, 2672}, FrequencyCase{7, 4000, 2996},
                      FrequencyCase{10, 3001, 2674}, FrequencyCase{10, 2950, 2628},
                      FrequencyCase{-1, 0, 0},
                      // 2625.99996: a single-precision product would give 2626
                      FrequencyCase{-10, 4679, 2625}, FrequencyCase{-10, 15564, 4367}));

struct NoteCase {
  float shift;
  int before;
  int after;
};

class TransposeNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(TransposeNote, MovesEveryVoiceWithTheCard) {
  const NoteCase& c = GetParam();
  // Two records, so index 1 holds the one real note.
  Song song = FlatSong(2, c.before, 440);
  TransposeSong(c.shift, 1, song);
  for (int voice = 0; voice < kSongVoiceCount; ++voice)
    EXPECT_EQ(song.voices[voice].notes[1], c.after) << "voice " << voice + 1;
}

// A result above 127 drops by one octave, once: 125 + 5 = 130 becomes 118, but 150 + 10 = 160
// becomes 148 and stays high. Nothing lifts a low result, so 5 - 10 is -5. Note 0 is kept as it
// is. At the edges, 32767 + 10 - 12 = 32765 shows that the sum must be formed in more than 16
// bits, and -32768 does not wrap round.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransposeNote,
    ::testing::Values(NoteCase{5, 125, 118}, NoteCase{-10, 60, 50}, NoteCase{0, 130, 118},
                      NoteCase{0, 127, 127}, NoteCase{1, 127, 116}, NoteCase{10, 150, 148},
                      NoteCase{-10, 5, -5}, NoteCase{10, 0, 0}, NoteCase{-10, 0, 0},
                      NoteCase{-10, -32768, -32768}, NoteCase{10, 32767, 32765}));

TEST(TransposeSong, WithoutTheCardNotesStay) {
  Song song = FlatSong(4, 60, 440);
  TransposeSong(7, 0, song);
  for (int k = 1; k <= 3; ++k)
    for (const SongVoice& voice : song.voices) EXPECT_EQ(voice.notes[k], 60);
}

TEST(TransposeSong, LeavesTheEndRecordAndWhatFollows) {
  Song song = FlatSong(3, 60, 440);
  song.voices[1].notes[3] = 0;
  song.speakerFrequency[3] = 440;  // a cue of an earlier song at the end record
  song.voices[0].notes[4] = 60;    // an earlier, longer song's leftover
  song.speakerFrequency[4] = 440;
  // With recordCount 3 the shift may touch indices 1 and 2. Index 3 and what lies behind it hold
  // old values, and index 0 is no note.
  TransposeSong(-10, 1, song);
  EXPECT_EQ(song.voices[0].notes[3], 0);
  EXPECT_EQ(song.speakerFrequency[3], 440);
  EXPECT_EQ(song.voices[0].notes[4], 60);
  EXPECT_EQ(song.speakerFrequency[4], 440);
  EXPECT_EQ(song.voices[0].notes[0], 0);
  EXPECT_EQ(song.speakerFrequency[0], 0);
}

TEST(TransposeSong, ShiftsAddUpWithTheCard) {
  Song song = FlatSong(2, 60, 440);
  TransposeSong(10, 1, song);
  TransposeSong(10, 1, song);
  TransposeSong(-3, 1, song);
  // Each call starts from the result of the one before: 60 + 10 + 10 - 3.
  EXPECT_EQ(song.voices[0].notes[1], 77);
}

TEST(TransposeSong, EmptyAndOverlongCountsStayInTheLists) {
  Song empty = FlatSong(1, 0, 0);
  // A count of 0 must leave the loop without a single step.
  empty.recordCount = 0;
  TransposeSong(5, 1, empty);
  EXPECT_EQ(empty.voices[0].notes[1], 0);

  Song full;
  full.recordCount = 32767;  // not a count the loader gives, but nothing may go past the lists
  full.speakerFrequency.fill(440);
  TransposeSong(1, 1, full);
  // The shift is capped at the capacity, and the last slot is still included: 440 * 2^(1/12) =
  // 466.2.
  EXPECT_EQ(full.speakerFrequency[SongCapacity], 466);
}

}  // namespace
}  // namespace zavo
