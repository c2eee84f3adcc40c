/*
 * Checks finding files without regard to case, reading them up to a limit, and replacing their
 * contents as one step. Folder listings taken after the writes show that no temporary file stays
 * behind, whether the write worked or not. Several tests keep two names that differ only in case,
 * so they need a file system that tells case apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_write.h"
#include "platform/files.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {
namespace fs = std::filesystem;

class Files : public test::HeadlessTest {
 protected:
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  static std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    // The iterator gives names in no fixed order, so they are sorted to be compared with a list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Files, FindFileIgnoresCaseAndPrefersTheExactSpelling) {
  WriteFile("Song.ZAV", "a");
  EXPECT_EQ(FindFile("song.zav"), fs::path("Song.ZAV"));
  EXPECT_EQ(FindFile("SONG.zav"), fs::path("Song.ZAV"));
  WriteFile("SONG.ZAV", "b");
  EXPECT_EQ(FindFile("SONG.ZAV"), fs::path("SONG.ZAV"));
  EXPECT_EQ(FindFile("Song.ZAV"), fs::path("Song.ZAV"));
  // "Song.ZAV" shares the letters "ong" with the name asked for, while "SONG.ZAV" shares none.
  EXPECT_EQ(FindFile("song.zav"), fs::path("Song.ZAV"));  // the closest spelling
  EXPECT_EQ(FindFile("other.zav"), std::nullopt);
}

// A name with the loader's upper-case extension finds the file whose own part matches, so two
// songs that differ only in case can each be loaded by the name a listing shows.
TEST_F(Files, OfSeveralSpellingsTheClosestWins) {
  for (const char* name : {"ABC.zav", "abc.zav"}) WriteFile(name, name);
  struct Case {
    const char* asked;
    const char* found;
  };
  // The spelling with more letters in the same case wins: "aBC" agrees with "ABC" in two letters
  // and with "abc" in one. "abc.Z" matches neither, as a part of a name is not enough.
  const Case cases[] = {{"abc.ZAV", "abc.zav"}, {"ABC.ZAV", "ABC.zav"}, {"aBC.ZAV", "ABC.zav"},
                        {"abc.zav", "abc.zav"}, {"ABC.Zav", "ABC.zav"}, {"Abc.ZAV", "abc.zav"},
                        {"abc.Z", nullptr}};
  for (const auto& c : cases) {
    const auto found = FindFile(c.asked);
    if (c.found == nullptr) {
      EXPECT_EQ(found, std::nullopt) << c.asked;
    } else {
      EXPECT_EQ(found, fs::path(c.found)) << c.asked;
    }
  }
  // Equally close spellings: the same one every time.
  EXPECT_EQ(FindFile("ABc.zAV"), FindFile("ABc.zAV"));
}

TEST_F(Files, NamesOutsideTheFolderAreNotFound) {
  fs::create_directory("sub");
  // The file really exists, so "sub/x.zav" is refused for its path and not because it is missing.
  WriteFile("sub/x.zav", "a");
  for (const char* name : {"", ".", "..", "sub/x.zav", "../x.zav", "/etc/passwd"}) {
    EXPECT_EQ(FindFile(name), std::nullopt) << name;
  }
}

TEST_F(Files, FilePathUsesTheExistingSpellingElseTheGivenOne) {
  WriteFile("ZAVO-TRP.WRK", "");
  EXPECT_EQ(FilePath("zavo-trp.wrk"), fs::path("ZAVO-TRP.WRK"));
  EXPECT_EQ(FilePath("zavofile.lst"), fs::path("zavofile.lst"));
}

TEST_F(Files, ReadFileBytesStopsAtTheLimit) {
  WriteFile("data", "0123456789");
  // A longer file is cut at the limit and is not an error.
  EXPECT_EQ(ReadFileBytes("data", 4), Bytes("0123"));
  EXPECT_EQ(ReadFileBytes("data", 100), Bytes("0123456789"));
  EXPECT_EQ(ReadFileBytes("missing", 10), std::nullopt);
  fs::create_directory("dir");
  // A folder gives nullopt, not an empty list of bytes.
  EXPECT_EQ(ReadFileBytes("dir", 10), std::nullopt);
}

// A named pipe under a data file's name has no writer: opening it must not wait for one.
TEST_F(Files, NamedPipesAreNeitherReadNorReplaced) {
  ASSERT_EQ(::mkfifo("pipe", 0666), 0);
  EXPECT_EQ(ReadFileBytes("pipe", 10), std::nullopt);
  EXPECT_FALSE(ReplaceFileAtomically("pipe", Bytes("new"), 3));
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"pipe"}));
}

TEST_F(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  WriteFile("out", "old contents");
  ASSERT_TRUE(WriteFileAtomically("out", Bytes("new")));
  EXPECT_EQ(ReadText("out"), "new");
  // Empty contents still create the file.
  ASSERT_TRUE(WriteFileAtomically("fresh", Bytes("")));
  EXPECT_TRUE(fs::exists("fresh"));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"fresh", "out"}));
}

TEST_F(Files, AtomicWriteKeepsPermissionsAndSymbolicLinks) {
  WriteFile("target", "old");
  // Set by hand so that a replacement file that kept its own default permissions would be noticed.
  fs::permissions("target", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("target", "link");
  // The write has to go to the link's target; a rename onto "link" itself would turn the link into
  // a plain file.
  ASSERT_TRUE(WriteFileAtomically("link", Bytes("new")));
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_EQ(ReadText("target"), "new");
  EXPECT_EQ(fs::status("target").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Files, FailedWriteReportsFalseAndCleansUp) {
  // A folder where the file should be: the rename cannot replace it.
  fs::create_directory("blocked");
  EXPECT_FALSE(WriteFileAtomically("blocked", Bytes("x")));
  EXPECT_TRUE(fs::is_directory("blocked"));
  // A folder that does not exist.
  EXPECT_FALSE(WriteFileAtomically("no/such/folder/file", Bytes("x")));
  // Neither failed write left a temporary file beside the folder.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"blocked"}));
}

TEST_F(Files, ReplaceKeepsTheTailOfALongerFile) {
  WriteFile("rec", "ABCDEFGHIJ");
  // The first 3 bytes are replaced and the old file is kept from offset 3 on, "DEFGHIJ".
  ASSERT_TRUE(ReplaceFileAtomically("rec", Bytes("xyz"), 3));
  EXPECT_EQ(ReadText("rec"), "xyzDEFGHIJ");
  WriteFile("short", "AB");
  // The old file ends before offset 3, so there is no tail to keep and the file grows to 3 bytes.
  ASSERT_TRUE(ReplaceFileAtomically("short", Bytes("xyz"), 3));
  EXPECT_EQ(ReadText("short"), "xyz");
}

}  // namespace
}  // namespace zavo
