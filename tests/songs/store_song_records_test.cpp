/*
 * Checks StoreSongRecords on byte vectors alone, without files or screen. AppendRecord and
 * MelodyFile write the 128-byte record format, and RecordAt reads a stored record back in the same
 * field order, so whole records can be compared. The tests cover where the ending zero record
 * goes, how a cut-off last record is filled up, how durations turn into end times when the card
 * flag is 1, and which parts of the song arrays a load may touch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "songs/load_song.h"

namespace zavo {
namespace {

using Fields = std::array<std::int16_t, 8>;  // v1 note, v1 time, ... v4 note, v4 time

// Writes each field low byte first, so -2 becomes 0xFE, 0xFF. The eight fields take 16 bytes and
// the filler brings the record to its full length. The filler is not zero by default, so a loader
// that read beyond the fields would store visible garbage.
void AppendRecord(std::vector<std::uint8_t>& file, const Fields& fields, std::uint8_t filler = 0xA5) {
  for (std::int16_t field : fields) {
    file.push_back(static_cast<std::uint8_t>(field & 0xFF));
    file.push_back(static_cast<std::uint8_t>((field >> 8) & 0xFF));
  }
  file.insert(file.end(), kSongRecordBytes - 16, filler);  // bytes the loader must not read
}

// A file of `records` whole records; record k has voice-1 note 50 + k % 30 and time k.
std::vector<std::uint8_t> MelodyFile(int records) {
  std::vector<std::uint8_t> file;
  for (int k = 1; k <= records; ++k)
    AppendRecord(file, {static_cast<std::int16_t>(50 + k % 30), static_cast<std::int16_t>(k), 0, 0,
                        0, 0, 0, 0});
  return file;
}

// Even places hold notes and odd places hold times, matching the order in which AppendRecord
// writes them.
Fields RecordAt(const Song& song, int k) {
  Fields fields{};
  for (int voice = 0; voice < kSongVoiceCount; ++voice) {
    fields[2 * voice] = song.voices[voice].notes[k];
    fields[2 * voice + 1] = song.voices[voice].times[k];
  }
  return fields;
}

constexpr Fields kZero{};

TEST(StoreSongRecords, WholeRecordsGetTheZeroRecordAppended) {
  std::vector<std::uint8_t> file;
  // Negative and extreme values check that all 16 bits and the sign survive. Flag 0 keeps the
  // times as the file has them.
  const Fields first{60, 10, 48, -2, 55, 300, -32768, 32767};
  AppendRecord(file, first);
  AppendRecord(file, {62, 20, 0, 0, 0, 0, 0, 0});
  AppendRecord(file, {64, 30, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(file.size(), 384u);
  Song song;
  EXPECT_EQ(StoreSongRecords(file, 0, song), 4);
  EXPECT_EQ(song.recordCount, 4);
  EXPECT_EQ(RecordAt(song, 1), first);
  EXPECT_EQ(RecordAt(song, 3), (Fields{64, 30, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RecordAt(song, 4), kZero);
  EXPECT_EQ(RecordAt(song, 0), kZero);
}

// A part record still counts; the bytes it lacks read as zero, even half a field.
TEST(StoreSongRecords, PartRecordAtTheEnd) {
  struct Case {
    std::size_t partBytes;
    Fields expected;
  };
  const Fields full{61, 12, 43, 24, 31, 36, 19, 48};
  // Six bytes hold three whole fields. One byte is the low half of 61, and its missing high half
  // reads as zero, which still gives 61. Seven bytes end with the low half of 24 in the same way.
  for (const Case& c : {Case{6, {61, 12, 43, 0, 0, 0, 0, 0}}, Case{1, {61, 0, 0, 0, 0, 0, 0, 0}},
                        Case{7, {61, 12, 43, 24, 0, 0, 0, 0}}, Case{16, full}, Case{127, full}}) {
    std::vector<std::uint8_t> file = MelodyFile(3);
    std::vector<std::uint8_t> part;
    AppendRecord(part, full, 0x00);
    file.insert(file.end(), part.begin(), part.begin() + static_cast<long>(c.partBytes));
    Song song;
    // The part record takes index 4 itself, where a file of three whole records would have its
    // zero record, so the count is 4 in both cases.
    EXPECT_EQ(StoreSongRecords(file, 0, song), 4) << c.partBytes;
    EXPECT_EQ(RecordAt(song, 4), c.expected) << c.partBytes;
  }
}

TEST(StoreSongRecords, EmptyFileIsTheEmptySong) {
  Song song;
  // Leftovers at index 1 make the test notice if the ending record is not written for an empty
  // file.
  song.voices[0].notes[1] = 60;
  song.voices[2].times[1] = 9;
  EXPECT_EQ(StoreSongRecords({}, 1, song), 1);
  EXPECT_EQ(RecordAt(song, 1), kZero);
}

TEST(StoreSongRecords, RunningEndTimesWithTheCard) {
  std::vector<std::uint8_t> file;
  AppendRecord(file, {60, 10, 40, 4, 0, 0, 0, 8});
  AppendRecord(file, {62, 20, 41, 8, 0, 0, 0, 8});
  AppendRecord(file, {64, 30, 42, 12, 0, 0, 0, 8});
  for (int load = 1; load <= 2; ++load) {  // the sums start again from the file's durations
    Song song;
    // Planted where the first end time goes: it must be replaced by 10, not added to.
    if (load == 2) song.voices[0].times[1] = 999;
    EXPECT_EQ(StoreSongRecords(file, 1, song), 4);
    // Voice 1 has durations 10, 20 and 30, so its end times are 10, 30 and 60. The zero record at
    // index 4 adds nothing and repeats 60.
    const std::array<int, 5> voice1{0, 10, 30, 60, 60};
    const std::array<int, 5> voice2{0, 4, 12, 24, 24};
    const std::array<int, 5> voice4{0, 8, 16, 24, 24};
    for (int k = 0; k <= 4; ++k) {
      EXPECT_EQ(song.voices[0].times[k], voice1[k]) << "load " << load << " record " << k;
      EXPECT_EQ(song.voices[1].times[k], voice2[k]) << k;
      EXPECT_EQ(song.voices[2].times[k], 0) << k;
      EXPECT_EQ(song.voices[3].times[k], voice4[k]) << k;
    }
  }
  Song speaker;
  StoreSongRecords(file, 0, speaker);
  EXPECT_EQ(speaker.voices[0].times[3], 30);  // durations as they are
  EXPECT_EQ(speaker.voices[0].times[4], 0);
}

// End times never wrap to negative values: a too-long voice stops growing at 32767.
TEST(StoreSongRecords, EndTimesStopAtTheLargest) {
  std::vector<std::uint8_t> file;
  AppendRecord(file, {60, 30000, 60, -30000, 0, 0, 0, 0});
  AppendRecord(file, {62, 2767, 60, -2768, 0, 0, 0, 0});
  AppendRecord(file, {64, 1, 60, -1, 0, 0, 0, 0});
  AppendRecord(file, {65, -100, 60, 100, 0, 0, 0, 0});
  Song song;
  StoreSongRecords(file, 1, song);
  // 30000 + 2767 reaches 32767 exactly, and one more leaves it there. The limit applies to each
  // sum separately, so the next duration of -100 brings it down to 32667. Voice 2 mirrors this at
  // -32768.
  const std::array<int, 6> voice1{0, 30000, 32767, 32767, 32667, 32667};
  const std::array<int, 6> voice2{0, -30000, -32768, -32768, -32668, -32668};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(song.voices[0].times[k], voice1[k]) << k;
    EXPECT_EQ(song.voices[1].times[k], voice2[k]) << k;
  }
}

// The long song fills indexes 1 to 10 and ends at 11. The short one writes only 1 to 3 and its
// zero record at 4, so 5 to 10 keep their old contents behind the new end.
TEST(StoreSongRecords, ShortSongAfterLongOneLeavesTheRestAlone) {
  Song song;
  StoreSongRecords(MelodyFile(10), 0, song);
  const Song longSong = song;
  EXPECT_EQ(StoreSongRecords(MelodyFile(3), 0, song), 4);
  EXPECT_EQ(song.voices[0].notes[4], 0);
  for (int k = 5; k <= 10; ++k) EXPECT_EQ(RecordAt(song, k), RecordAt(longSong, k)) << k;
  EXPECT_EQ(RecordAt(song, 11), kZero);
}

// Whatever the size, at most 200 records are stored and the song still ends in index 200.
TEST(StoreSongRecords, LongFilesStopAtTheLastPlace) {
  struct Case {
    std::size_t bytes;
    int recordCount;
    bool lastIsZero;
  };
  const std::vector<std::uint8_t> huge = MelodyFile(1000);
  const std::size_t whole199 = 199 * kSongRecordBytes;
  // 198 whole records end at index 199, and 199 end at index 200. A part of a 200th record is
  // stored at index 200, but once that record is whole, the zero record takes its place.
  for (const Case& c : {Case{whole199 - kSongRecordBytes, 199, true}, Case{whole199, 200, true},
                        Case{whole199 + 6, 200, false}, Case{whole199 + 127, 200, false},
                        Case{whole199 + 128, 200, true}, Case{whole199 + 200, 200, true},
                        Case{huge.size(), 200, true}}) {
    Song song;
    song.speakerFrequency.fill(-5);  // lies right after the voices: a write past them shows here
    song.keyCode.fill(-5);
    const std::vector<std::uint8_t> file(huge.begin(), huge.begin() + static_cast<long>(c.bytes));
    EXPECT_EQ(StoreSongRecords(file, 1, song), c.recordCount) << c.bytes;
    const int n = c.recordCount;
    EXPECT_EQ(song.voices[0].notes[n - 1], 50 + (n - 1) % 30) << c.bytes;
    const std::int16_t last = song.voices[0].notes[n];
    if (c.lastIsZero) {
      EXPECT_EQ(last, 0) << c.bytes;
    } else {
      EXPECT_EQ(last, 50 + n % 30) << c.bytes;
    }
    // Record k lasts k, so a stored part record adds n and the zero record adds nothing. The
    // largest sum here is 19900 + 200 = 20100, below the limit where end times stop growing.
    EXPECT_EQ(song.voices[0].times[n], song.voices[0].times[n - 1] + (c.lastIsZero ? 0 : n)) << c.bytes;
    for (int k = 0; k <= SongCapacity; ++k) {
      ASSERT_EQ(song.speakerFrequency[k], -5) << k;
      ASSERT_EQ(song.keyCode[k], -5) << k;
    }
  }
}

}  // namespace
}  // namespace zavo
