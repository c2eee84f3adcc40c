/*
 * Checks the way from separate voices to the bytes of a song file and back. ToRecords puts the
 * voices side by side, one step of each in a record, and EncodeRecords and DecodeRecords turn
 * records into blocks of 128 bytes and back. Note and time alternate voice by voice in the first
 * 16 bytes, and the rest of a block is zero.
 */
#include "tools/zavosong/song_records.h"

#include <gtest/gtest.h>

namespace zavo::zavosong {
namespace {

TEST(SongRecords, VoicesBecomeRecordsPaddedWithSilentZeroSteps) {
  SongVoices song;
  song.voices[0] = {{60, 24}, {62, 24}, {64, 48}};
  song.voices[1] = {{43, 48}};
  song.voices[2] = {{0, 24}, {55, 24}};
  const std::vector<SongRecord> records = ToRecords(song);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].note, (std::array<std::int16_t, 4>{60, 43, 0, 0}));
  EXPECT_EQ(records[0].time, (std::array<std::int16_t, 4>{24, 48, 24, 0}));
  EXPECT_EQ(records[1].note, (std::array<std::int16_t, 4>{62, 0, 55, 0}));
  EXPECT_EQ(records[2].note, (std::array<std::int16_t, 4>{64, 0, 0, 0}));
  EXPECT_EQ(records[2].time, (std::array<std::int16_t, 4>{48, 0, 0, 0}));
}

TEST(SongRecords, EncodesEightLittleEndianWordsPerRecordOf128Bytes) {
  SongRecord r;
  // 0x1234 shows the byte order, and the negative values show that the sign survives the round
  // trip.
  r.note = {60, 0x1234, -1, 88};
  r.time = {24, 32767, -32768, 4};
  const std::vector<std::uint8_t> bytes = EncodeRecords({r, SongRecord{}});
  ASSERT_EQ(bytes.size(), 256u);  // no end record: the game appends its own
  const std::uint8_t head[16] = {60, 0, 24, 0, 0x34, 0x12, 0xFF, 0x7F,
                                 0xFF, 0xFF, 0x00, 0x80, 88, 0, 4, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], head[i]) << i;
  for (int i = 16; i < 256; ++i) EXPECT_EQ(bytes[i], 0) << i;

  const std::vector<SongRecord> back = DecodeRecords(bytes);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].note, r.note);
  EXPECT_EQ(back[0].time, r.time);
}

TEST(SongRecords, APartRecordReadsWithZerosForTheMissingBytes) {
  // Six bytes past the first record still make a second one. They end after the second voice's
  // note, so its time reads as 0.
  std::vector<std::uint8_t> bytes(128 + 6, 0);
  bytes[128] = 72;  // voice 1 note
  bytes[130] = 12;  // voice 1 time
  bytes[132] = 48;  // voice 2 note; its time is cut off
  const std::vector<SongRecord> records = DecodeRecords(bytes);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].note, (std::array<std::int16_t, 4>{72, 48, 0, 0}));
  EXPECT_EQ(records[1].time, (std::array<std::int16_t, 4>{12, 0, 0, 0}));
}

}  // namespace
}  // namespace zavo::zavosong
