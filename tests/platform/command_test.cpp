/*
 * Tests RunCommand, which takes DOS-style command lines and acts on a few fixed ones: writing the
 * song listing, erasing it and starting the reader program. The listing tests put files in the
 * current folder, run a line and read zavofile.lst back, through Lines for raw rows and
 * ChooserNames for the song names. The ReaderLaunch tests install a shell script as the reader and
 * check the host's suspend and resume counts. Paths are relative, so each test needs a current
 * folder that starts empty.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {
namespace fs = std::filesystem;

// A line break at the very end adds no empty last line, so the size is the number of rows:
// "a\nb\n" gives 2.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The song names as the chooser takes them: lines 5 on, first 8 places, blanks dropped.
std::vector<std::string> ChooserNames(const std::string& listing) {
  std::vector<std::string> names;
  const auto lines = Lines(listing);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    // A row shorter than 8 places is taken whole. The summary row has blanks there, so it comes
    // out as "", which is why the expected lists end in "".
    std::string name = lines[i].substr(0, 8);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    names.push_back(name);
  }
  return names;
}

class Command : public test::HeadlessTest {};

TEST_F(Command, ListingHasFourHeaderLinesOneLinePerSongAndASummary) {
  WriteFile("OLDMCDON.ZAV", std::string(1536, 'x'));
  WriteFile("abc.zav", std::string(128, 'x'));
  WriteFile("Mixed.Zav", std::string(256, 'x'));
  // The next three must stay out of the listing: another extension, a name with no dot, and a
  // folder whose name does match.
  WriteFile("notes.txt", "not a song");
  WriteFile("ZAV", "no extension");
  fs::create_directory("folder.zav");
  RunCommand("dir *.zav>zavofile.lst");
  const std::string listing = ReadText("zavofile.lst");
  const auto lines = Lines(listing);
  // ASSERT rather than EXPECT, because the rows up to index 7 are read below.
  ASSERT_EQ(lines.size(), 4u + 3u + 1u) << listing;
  // Sorted without regard to case; plain byte order would put "abc" last.
  EXPECT_EQ(ChooserNames(listing), (std::vector<std::string>{"abc", "Mixed", "OLDMCDON", ""}));
  // Name in 8 places, a blank, extension in 3, then the size right-aligned in 10: 8 + 1 + 3 + 10 =
  // 22.
  EXPECT_EQ(lines[6].substr(0, 22), "OLDMCDON ZAV      1536");
  EXPECT_EQ(lines[4].substr(0, 22), "abc      zav       128");
  // date and time as DOS printed them: mm-dd-yy  hh:mm and a or p
  EXPECT_EQ(lines[6].size(), 39u) << lines[6];
  // One blank follows the size, so the month is at 23 and 24 and the dashes at 25 and 28. The time
  // starts at 33 and the a or p is at 38, the last of 39.
  EXPECT_EQ(lines[6][25], '-');
  EXPECT_EQ(lines[6][28], '-');
  EXPECT_TRUE(lines[6].back() == 'a' || lines[6].back() == 'p');
  EXPECT_NE(lines[7].find("3 File(s)"), std::string::npos) << lines[7];
}

TEST_F(Command, EmptyFolderGivesOnlyHeaderAndSummary) {
  RunCommand("dir *.zav>zavofile.lst");
  const auto lines = Lines(ReadText("zavofile.lst"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[4].find("0 File(s)"), std::string::npos);
}

TEST_F(Command, LinesAreMatchedWithoutRegardToCaseAndSurroundingBlanks) {
  for (const char* line : {"DIR *.ZAV>ZAVOFILE.LST", "  dir *.zav>zavofile.lst  ", "Dir *.Zav>ZavoFile.Lst\r"}) {
    SCOPED_TRACE(line);
    RunCommand(line);
    EXPECT_TRUE(fs::exists("zavofile.lst"));
    // Also clears the way for the next pass, so each listing found was made by its own line.
    RunCommand("  ERASE ZAVOFILE.LST ");
    EXPECT_FALSE(fs::exists("zavofile.lst"));
  }
}

TEST_F(Command, EraseFindsTheListInAnyCaseAndLeavesOtherFilesAlone) {
  WriteFile("ZAVOFILE.LST", "old");
  WriteFile("song.zav", "x");
  RunCommand("erase zavofile.lst");
  EXPECT_FALSE(fs::exists("ZAVOFILE.LST"));
  EXPECT_TRUE(fs::exists("song.zav"));
  RunCommand("erase zavofile.lst");  // nothing left to erase: no harm
}

TEST_F(Command, DirOverwritesAnOldListOfAnyCase) {
  // Six lines, so anything left of the old list would show up as the names "STALE" and "summary".
  WriteFile("ZAVOFILE.LST", "stale\nstale\nstale\nstale\nSTALE\nsummary\n");
  WriteFile("new.zav", "x");
  RunCommand("dir *.zav>zavofile.lst");
  // Where the file system ignores case, both spellings exist but are one file, which is fine. The
  // equivalent call comes last because it fails on missing files.
  EXPECT_FALSE(fs::exists("zavofile.lst") && fs::exists("ZAVOFILE.LST") &&
               !fs::equivalent("zavofile.lst", "ZAVOFILE.LST"));
  EXPECT_EQ(ChooserNames(ReadText("ZAVOFILE.LST")), (std::vector<std::string>{"new", ""}));
}

TEST_F(Command, OtherLinesDoNothing) {
  WriteFile("keep.zav", "x");
  // Near misses of the known lines, such as blanks around the ">", and lines that would create
  // "made" if a shell ever ran them.
  for (const char* line : {"", "dir", "dir *.zav", "dir *.zav > zavofile.lst", "erase *.zav", "del keep.zav",
                           "erase keep.zav", "touch made", "dir *.zav>zavofile.lst; touch made",
                           "zavoread.exe && touch made", "echo hi>made"}) {
    SCOPED_TRACE(line);
    RunCommand(line);
    EXPECT_TRUE(fs::exists("keep.zav"));
    EXPECT_FALSE(fs::exists("made"));
    EXPECT_FALSE(fs::exists("zavofile.lst"));
  }
}

TEST_F(Command, HostileNamesAreListedAsTextAndRunNothing) {
  for (const char* name : {"$(id).zav", "a;b.zav", "`id`.zav", "a|b.zav", "a b.zav", "$(touch x).zav", "a\nb.zav",
                           "trail .zav", "toolongname.zav", "a\\b.zav"}) {
    WriteFile(name, "x");
  }
  RunCommand("dir *.zav>zavofile.lst");
  // A shell that expanded "$(touch x)" would have left this file behind.
  EXPECT_FALSE(fs::exists("x"));
  // Names the chooser could not take back whole (longer than 8, a line break, a blank at the
  // end) are left out rather than listed as something else, and so are names with a backslash,
  // which the loader will not open.
  EXPECT_EQ(ChooserNames(ReadText("zavofile.lst")),
            (std::vector<std::string>{"$(id)", "`id`", "a b", "a;b", "a|b", ""}));
}

class ReaderLaunch : public test::HeadlessTest {
 protected:
  void InstallReader(const std::string& script) {
    const fs::path bin = folder / "bin";
    fs::create_directory(bin);
    const fs::path reader = bin / "zavoread";
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // is made executable and run.
    std::ofstream(reader) << script;
    fs::permissions(reader, fs::perms::owner_all);
    M().programDirectory = bin.string();
  }
};

TEST_F(ReaderLaunch, StartsTheReaderBesideTheProgramAndWaitsForIt) {
  // The sleep makes a launch that does not wait fail, since the file would not exist yet. "$#"
  // writes the number of arguments.
  InstallReader("#!/bin/sh\nsleep 0.2\necho \"$#\" > reader-ran\n");
  RunCommand("ZAVOREAD.EXE");
  // Waited for: the file is there the moment RunCommand returns; started with no arguments.
  EXPECT_EQ(ReadText("reader-ran"), "0\n");
  EXPECT_EQ(host.suspendCount, 1);
  EXPECT_EQ(host.resumeCount, 1);
}

TEST_F(ReaderLaunch, MissingReaderDoesNothing) {
  M().programDirectory = (folder / "nowhere").string();
  RunCommand("zavoread.exe");
  // The screen is not given up unless there is a reader to start.
  EXPECT_EQ(host.suspendCount, 0);
}

TEST_F(ReaderLaunch, AReaderThatFailsStillGivesTheScreenBack) {
  InstallReader("#!/bin/sh\nexit 3\n");
  RunCommand("zavoread.exe");
  EXPECT_EQ(host.resumeCount, 1);
}

}  // namespace
}  // namespace zavo
