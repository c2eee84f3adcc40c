/*
 * Runs LoadSong on real files in the test folder and checks both the song in memory and what is
 * left on disk. A load either replaces the song and returns the index of its ending record, or
 * fails, keeps the song and returns the old count. SongFile builds the bytes, Loaded provides a
 * song worth keeping, and ExpectKept drives the failing loads through the message on the last row
 * and its two-second wait. The wait runs on the machine's clock, so a key press can be scheduled
 * inside it.
 */
#include "songs/load_song.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

// Builds one record per pair with only the first voice filled. The time is stored low byte first,
// so 300 becomes 0x2C, 0x01. The note gets only its low byte, which is enough for values up to
// 255.
std::vector<std::uint8_t> SongFile(const std::vector<std::pair<int, int>>& melody) {
  std::vector<std::uint8_t> file;
  for (const auto& [note, time] : melody) {
    std::vector<std::uint8_t> record(kSongRecordBytes, 0);
    record[0] = static_cast<std::uint8_t>(note);
    record[2] = static_cast<std::uint8_t>(time & 0xFF);
    record[3] = static_cast<std::uint8_t>(time >> 8);
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

class LoadSongTest : public test::HeadlessTest {
 protected:
  // The current song before a load that must keep it.
  Song Loaded() {
    Song song;
    WriteFile("KEEP.ZAV", SongFile({{60, 8}, {62, 8}}));
    // Two records plus the zero record that ends the song give 3. ExpectKept relies on this
    // number, since a failed load returns the count of the song it kept.
    EXPECT_EQ(LoadSong("KEEP", 1, song), 3);
    return song;
  }

  // Loads `name`, which must fail: the song stays, the last row says so for two seconds and is
  // put back afterwards.
  void ExpectKept(const std::string& name) {
    Song song = Loaded();
    const Song before = song;
    MoveCursor(25, 1);
    PutText("legend on the last row");
    const std::string rowBefore = Row(25);

    // A trapped key in the middle of the wait lets the test look at the row then.
    std::string rowDuring;
    // The handler writes to a local variable by reference, so the trap must be disarmed before
    // this function returns.
    ArmKeyTrap(1, [&] { rowDuring = RowTrimmed(25); });
    const float start = SecondsClock();
    // One second from now falls in the middle of the two-second wait, while the message is still
    // on the row.
    host.TypeAt(M().clock.Now() + 1.0, FunctionKey(1));

    EXPECT_EQ(LoadSong(name, 1, song), 3) << name;
    EXPECT_GE(SecondsSince(start), 2.0f);
    // rfind with position 0 matches only at the start of the row, so this is a prefix test. The
    // message shows at most the first 12 characters of the name.
    EXPECT_EQ(rowDuring.rfind("Cannot read " + name.substr(0, 12), 0), 0u) << rowDuring;
    EXPECT_EQ(Row(25), rowBefore);
    EXPECT_EQ(song.recordCount, before.recordCount);
    for (int voice = 0; voice < kSongVoiceCount; ++voice) {
      EXPECT_EQ(song.voices[voice].notes, before.voices[voice].notes);
      EXPECT_EQ(song.voices[voice].times, before.voices[voice].times);
    }
    DisarmAllKeyTraps();
  }
};

// With flag 1 the durations 10, 20 and 30 become end times 10, 30 and 60, and the ending record at
// index 4 repeats 60. With flag 0 the third time stays 30.
TEST_F(LoadSongTest, ReadsTheFileWithRunningEndTimes) {
  WriteFile("TUNE.ZAV", SongFile({{60, 10}, {62, 20}, {64, 30}}));
  Song song;
  EXPECT_EQ(LoadSong("TUNE", 1, song), 4);
  EXPECT_EQ(song.recordCount, 4);
  EXPECT_EQ(song.voices[0].notes[3], 64);
  EXPECT_EQ(song.voices[0].times[3], 60);
  EXPECT_EQ(song.voices[0].times[4], 60);
  EXPECT_EQ(LoadSong("TUNE", 0, song), 4);
  EXPECT_EQ(song.voices[0].times[3], 30);
}

TEST_F(LoadSongTest, NameAndExtensionIgnoreCase) {
  for (const std::string file : {"oldmcdon.zav", "Tune.Zav", "MIXED.zav"}) {
    WriteFile(file, SongFile({{67, 12}}));
    const std::string name = fs::path(file).stem().string();
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Song song;
    EXPECT_EQ(LoadSong(upper, 0, song), 2) << file;
    EXPECT_EQ(song.voices[0].notes[1], 67) << file;
  }
  // Found, so no second spelling was created beside them.
  EXPECT_FALSE(fs::exists(folder / "OLDMCDON.ZAV"));
}

// Two files that differ only in case are listed as two songs; each loads by its own name.
TEST_F(LoadSongTest, SpellingsThatDifferOnlyInCaseLoadTheirOwnFile) {
  WriteFile("ABC.zav", SongFile({{60, 4}}));
  WriteFile("abc.zav", SongFile({{62, 4}}));
  Song song;
  EXPECT_EQ(LoadSong("ABC", 0, song), 2);
  EXPECT_EQ(song.voices[0].notes[1], 60);
  EXPECT_EQ(LoadSong("abc", 0, song), 2);
  EXPECT_EQ(song.voices[0].notes[1], 62);
}

// Opening a pipe for plain reading blocks until a writer comes, and here none ever does. The load
// must give up on it without waiting for one.
TEST_F(LoadSongTest, NamedPipeKeepsThePreviousSong) {
  ASSERT_EQ(::mkfifo((folder / "PIPE.ZAV").c_str(), 0666), 0);
  ExpectKept("PIPE");
}

TEST_F(LoadSongTest, MissingFileIsCreatedEmptyAndLoadsAsTheEmptySong) {
  Song song = Loaded();
  EXPECT_EQ(LoadSong("NEWSONG", 1, song), 1);
  // Index 1 held note 60 from the earlier song, so the zeros show that the ending record was
  // written over it.
  EXPECT_EQ(song.voices[0].notes[1], 0);
  EXPECT_EQ(song.voices[0].times[1], 0);
  ASSERT_TRUE(fs::exists(folder / "NEWSONG.ZAV"));
  EXPECT_EQ(fs::file_size(folder / "NEWSONG.ZAV"), 0u);
}

// Index 0 holds no record, so 199 records fill indexes 1 to 199 and the zero record takes index
// 200. Its end time repeats the sum, 199 times 4, or 796.
TEST_F(LoadSongTest, HugeFileLoadsItsFirst199RecordsAndEnds) {
  std::vector<std::pair<int, int>> melody(5000, {69, 4});
  WriteFile("HUGE.ZAV", SongFile(melody));
  Song song;
  EXPECT_EQ(LoadSong("HUGE", 1, song), SongCapacity);
  EXPECT_EQ(song.voices[0].notes[199], 69);
  EXPECT_EQ(song.voices[0].notes[200], 0);
  EXPECT_EQ(song.voices[0].times[200], 199 * 4);
}

TEST_F(LoadSongTest, FolderNamedLikeASongKeepsThePreviousSong) {
  fs::create_directory(folder / "FOLDER.ZAV");
  ExpectKept("FOLDER");
}

TEST_F(LoadSongTest, NamesThatAreNoFileKeepThePreviousSong) {
  // An empty name would lead to a file called just ".ZAV", which the last check shows was not
  // created. The second name would lead out of the song folder.
  ExpectKept("");
  ExpectKept("../KEEP");
  EXPECT_FALSE(fs::exists(folder / ".ZAV"));
}

TEST_F(LoadSongTest, LinkToNothingKeepsThePreviousSong) {
  // The target's folder does not exist either, so the file cannot be created through the link as a
  // plain missing song would be.
  fs::create_symlink(folder / "gone" / "TUNE.ZAV", folder / "LINKED.ZAV");
  ExpectKept("LINKED");
}

TEST_F(LoadSongTest, UnreadableFileKeepsThePreviousSong) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not stop the superuser";
  WriteFile("LOCKED.ZAV", SongFile({{60, 4}}));
  fs::permissions(folder / "LOCKED.ZAV", fs::perms::none);
  ExpectKept("LOCKED");
  fs::permissions(folder / "LOCKED.ZAV", fs::perms::owner_all);
}

}  // namespace
}  // namespace zavo
