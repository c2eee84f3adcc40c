/*
 * Checks how a work record is turned into 16 bytes and back, and how those bytes live in a file.
 * The layout tests work purely in memory with EncodeWorkRecord and DecodeWorkRecord. The file
 * tests run in the fixture's empty temporary folder, plant a file with chosen bytes or an obstacle
 * under the work file's name, then go through ReadWorkRecord and WriteWorkRecord and look at the
 * raw result. Because the folder starts empty, counting its entries also reveals leftovers of a
 * failed write.
 */
#include "state/work_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Adds nothing to the fixture; it gives these tests their own suite name.
class WorkFile : public test::HeadlessTest {};

// Negative and two-byte values expose the byte order: -2 must become FE FF and 0x0102 must become
// 02 01.
TEST(WorkRecordLayout, SixteenBytesLittleEndian) {
  WorkRecord record;
  record.earnings = 1.0f;  // 0x3F800000
  record.colourFlag = 1;
  record.field3 = -2;
  record.fmChipFlag = 0x0102;
  record.field5 = 3;
  record.field6 = 17;
  record.field7 = 94;
  const auto bytes = EncodeWorkRecord(record);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
            (Bytes{0x00, 0x00, 0x80, 0x3F, 1, 0, 0xFE, 0xFF, 0x02, 0x01, 3, 0, 17, 0, 94, 0}));
  EXPECT_EQ(DecodeWorkRecord(bytes), record);
}

// Five bytes cover the float and the low byte of colourFlag, whose high byte must then read as
// zero.
TEST(WorkRecordLayout, ShortInputReadsZerosForTheMissingBytes) {
  const Bytes some{0x00, 0x00, 0x80, 0x3F, 1};
  const WorkRecord record = DecodeWorkRecord(some);
  EXPECT_EQ(record.earnings, 1.0f);
  EXPECT_EQ(record.colourFlag, 1);
  EXPECT_EQ(record.field7, 0);
  EXPECT_EQ(DecodeWorkRecord({}), WorkRecord{});
}

// Apart from 10.0f these values have no exact binary form, so a detour through rounded decimal
// text could change their low bits.
TEST(WorkRecordLayout, EarningsKeepTheirExactBits) {
  for (const float value : {9.999f, 0.29f, 0.123f, 10.0f, 2.4699f}) {
    WorkRecord record;
    record.earnings = value;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(DecodeWorkRecord(EncodeWorkRecord(record)).earnings),
              std::bit_cast<std::uint32_t>(value));
  }
}

// Reading alone creates the file, with zero bytes; it grows to 16 only on the first write.
TEST_F(WorkFile, MissingFileIsCreatedEmptyAndReadsAsZeros) {
  EXPECT_EQ(ReadWorkRecord(), WorkRecord{});
  ASSERT_TRUE(fs::exists(kWorkFileName));
  EXPECT_EQ(fs::file_size(kWorkFileName), 0u);
  ASSERT_TRUE(WriteWorkRecord(WorkRecord{}));
  EXPECT_EQ(fs::file_size(kWorkFileName), 16u);
}

TEST_F(WorkFile, FoundWithoutRegardToCase) {
  WriteFile("zavo-trp.wrk", Bytes{0, 0, 0x80, 0x3F, 1, 0});
  EXPECT_EQ(ReadWorkRecord().earnings, 1.0f);
  WorkRecord record;
  record.earnings = 2.0f;
  ASSERT_TRUE(WriteWorkRecord(record));
  // On a case-sensitive disk a second file under the standard name would be a failure. Where case
  // is ignored both names reach the same file, which equivalent() lets through.
  EXPECT_FALSE(fs::exists(std::string(kWorkFileName)) &&
               !fs::equivalent(std::string(kWorkFileName), "zavo-trp.wrk"));
  EXPECT_EQ(ReadFile("zavo-trp.wrk").size(), 16u);
}

TEST_F(WorkFile, WriteThenReadGivesTheSameRecordAndBytes) {
  WorkRecord record;
  record.earnings = 9.999f;
  record.colourFlag = 1;
  record.fmChipFlag = 1;
  ASSERT_TRUE(WriteWorkRecord(record));
  EXPECT_EQ(ReadWorkRecord(), record);
  const auto bytes = ReadFile(kWorkFileName);
  const auto expected = EncodeWorkRecord(record);
  EXPECT_EQ(bytes, Bytes(expected.begin(), expected.end()));
}

TEST_F(WorkFile, ReservedFieldsSurviveRepeatedEarningsWrites) {
  WriteFile(kWorkFileName, Bytes{0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 3, 0, 17, 0, 94, 0});
  // The record is read once and every write derives from this copy, so the loop shows that
  // replacing earnings leaves the other checked fields as they were planted.
  SharedRecordCopy copy{ReadWorkRecord()};
  for (const float earnings : {0.5f, 1.25f, 0.0f, 10.0f}) {
    ASSERT_TRUE(WriteWorkRecord(WithEarnings(copy, earnings)));
    const WorkRecord read = ReadWorkRecord();
    EXPECT_EQ(read.earnings, earnings);
    EXPECT_EQ(read.colourFlag, 1);
    EXPECT_EQ(read.field3, 1);
    EXPECT_EQ(read.field5, 3);
    EXPECT_EQ(read.field6, 17);
    EXPECT_EQ(read.field7, 94);
  }
}

TEST_F(WorkFile, ShortFileReadsZerosForMissingBytes) {
  // The seventh byte is the low half of field3, so it reads as 7 with a zero high byte.
  WriteFile(kWorkFileName, Bytes{0x00, 0x00, 0x80, 0x3F, 1, 0, 7});
  const WorkRecord record = ReadWorkRecord();
  EXPECT_EQ(record.earnings, 1.0f);
  EXPECT_EQ(record.colourFlag, 1);
  EXPECT_EQ(record.field3, 7);
  EXPECT_EQ(record.fmChipFlag, 0);
  EXPECT_EQ(ReadFile(kWorkFileName).size(), 7u);  // reading changes nothing
}

// The file is 116 bytes: 16 filler bytes that the write must replace and a tail of 0 to 99 that it
// must leave alone.
TEST_F(WorkFile, LongerFileKeepsItsBytesAfterTheRecord) {
  Bytes contents(16, 0xAA);
  for (int i = 0; i < 100; ++i) contents.push_back(static_cast<std::uint8_t>(i));
  WriteFile(kWorkFileName, contents);
  WorkRecord record;
  record.earnings = 3.0f;
  ASSERT_TRUE(WriteWorkRecord(record));
  const Bytes after = ReadFile(kWorkFileName);
  ASSERT_EQ(after.size(), contents.size());
  const auto head = EncodeWorkRecord(record);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), after.begin()));
  EXPECT_TRUE(std::equal(contents.begin() + 16, contents.end(), after.begin() + 16));
}

TEST_F(WorkFile, FailedWriteReturnsFalseAndLeavesNoTrace) {
  // The work file's name taken by a folder: nothing can be written (root or not).
  fs::create_directory(kWorkFileName);
  EXPECT_EQ(ReadWorkRecord(), WorkRecord{});
  WorkRecord record;
  record.earnings = 5.0f;
  EXPECT_FALSE(WriteWorkRecord(record));
  EXPECT_TRUE(fs::is_directory(kWorkFileName));
  // The folder itself is the one entry, so no temporary file may remain beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// Opening a pipe for reading normally blocks until a writer appears, so a regression here would
// show as a hanging test.
TEST_F(WorkFile, NamedPipeUnderTheNameIsNeitherWaitedOnNorReplaced) {
  ASSERT_EQ(::mkfifo(kWorkFileName, 0666), 0);
  EXPECT_EQ(ReadWorkRecord(), WorkRecord{});  // returns: the pipe has no writer
  EXPECT_FALSE(WriteWorkRecord(WorkRecord{}));
  EXPECT_TRUE(fs::is_fifo(kWorkFileName));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(WorkFile, WriteCutShortByTheDiskKeepsTheOldRecordWhole) {
  WorkRecord old;
  old.earnings = 4.0f;
  old.colourFlag = 1;
  ASSERT_TRUE(WriteWorkRecord(old));
  // A file size limit of 8 bytes makes the disk "full" halfway through the record, even for root.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ kills the process; when it is ignored, the oversized write fails with an
  // error that the code under test can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  // Lowering just the soft limit lets the test raise it again without privileges.
  tight.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  WorkRecord changed = old;
  changed.earnings = 8.0f;
  // The result is stored and checked later, so that the limit and the signal handler are restored
  // before any assertion can write output.
  const bool written = WriteWorkRecord(changed);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadWorkRecord(), old);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zavo
