// The tool as a user runs it: a MIDI file and an ABC tune in, song files the game loads out.
#include <glib.h>
#include <smf.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "songs/load_song.h"
#include "songs/song.h"
#include "tools/zavosong/song_records.h"

// Passed on to posix_spawn, so the tool runs with the environment of the test.
extern char** environ;

namespace zavo::zavosong {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  // Stays -1 if the tool could not be started, and is set to -1 if a signal ended it, so neither
  // passes for success.
  int exitCode = -1;
  std::string out, err;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ZavosongTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it is given the string's own buffer. Each
    // test gets a new folder this way.
    std::string pattern = (fs::temp_directory_path() / "zavosong-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The form with an error code does not throw when the folder cannot be removed.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  ToolRun Zavosong(std::vector<std::string> args) {
    args.insert(args.begin(), ZAVOSONG_PATH);
    std::vector<char*> argv;
    // argv points into the strings of args, so the program name is inserted before this loop and
    // args must not change until the tool has started.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path out = folder_ / "stdout.txt", err = folder_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes: the tool cannot block on a full pipe while waitpid waits for it.
    // O_TRUNC empties them on each run, so a test can run the tool several times and read just the
    // latest output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, ZAVOSONG_PATH, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
  }

  fs::path Path(const std::string& name) const { return folder_ / name; }

  // A two-track MIDI file: a melody two octaves low with a rest in it on channel 1, and a
  // bass on channel 2 of the second track.
  void WriteMidi(const fs::path& path) {
    smf_t* smf = smf_new();
    ASSERT_EQ(smf_set_ppqn(smf, 96), 0);
    smf_track_t* melody = smf_track_new();
    smf_add_track(smf, melody);
    smf_track_t* bass = smf_track_new();
    smf_add_track(smf, bass);
    // The low four bits of the status byte are the channel, counted from 0, so 0 here is channel 1
    // to the user. Times are in pulses, 96 to the quarter.
    auto note = [](smf_track_t* track, int channel, int key, int from, int to) {
      smf_track_add_event_pulses(track, smf_event_new_from_bytes(0x90 | channel, key, 100), from);
      smf_track_add_event_pulses(track, smf_event_new_from_bytes(0x80 | channel, key, 0), to);
    };
    const int keys[] = {36, 38, 40, 41, 43};  // C2 D2 E2 F2 G2
    int at = 0;
    for (int key : keys) {
      note(melody, 0, key, at, at + 96);
      // The E2 sounds from 192 to 288 and the next note starts at 384. The melody ends at 576, as
      // the second bass note does.
      at += key == 40 ? 192 : 96;  // a quarter rest after E2
    }
    note(bass, 1, 24, 0, 288);
    note(bass, 1, 31, 288, 576);
    ASSERT_EQ(smf_save(smf, path.c_str()), 0);
    smf_delete(smf);
  }

  fs::path folder_;
};

// The game's loader, run in the folder of the song, with the sound card's running end times.
Song LoadInGame(const fs::path& folder, const std::string& name) {
  // LoadSong gets a bare name, so the song's folder is made the working directory for the call.
  // That holds for the whole process and is undone straight after.
  const fs::path was = fs::current_path();
  fs::current_path(folder);
  Song song;
  LoadSong(name, 1, song);
  fs::current_path(was);
  return song;
}

TEST_F(ZavosongTool, ImportsAMidiFileIntoASongTheGameLoads) {
  WriteMidi(Path("tune.mid"));
  const ToolRun run = Zavosong({Path("tune.mid").string(), Path("MIDITUNE.ZAV").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<SongRecord> records;
  std::string error;
  ASSERT_TRUE(ReadSongFile(Path("MIDITUNE.ZAV"), records, error)) << error;
  ASSERT_EQ(records.size(), 5u);
  // Moved up two octaves to C4; the rest after E lengthens it; 24 units to the quarter.
  const int notes[] = {60, 62, 64, 65, 67};
  const int times[] = {24, 24, 48, 24, 24};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(records[k].note[0], notes[k]) << k;
    EXPECT_EQ(records[k].time[0], times[k]) << k;
  }
  // 24 + 24 = 48, the melody's shift. 288 pulses are three quarters, or 72 units.
  EXPECT_EQ(records[0].note[1], 48);  // the bass moved with it
  EXPECT_EQ(records[0].time[1], 72);
  EXPECT_EQ(records[1].note[1], 55);
  EXPECT_EQ(records[1].time[1], 72);

  // The name is given in lower case and without its ending, and still finds MIDITUNE.ZAV.
  const Song song = LoadInGame(folder_, "miditune");
  // Five records and the end record that the loader adds. Voices are indexed from 1 here, so the
  // end record is 6, and times are running sums: 24 + 24 + 48 + 24 + 24 = 144. The bass reaches
  // 144 at its second note, and its padding of zero length keeps it there.
  ASSERT_EQ(song.recordCount, 6);
  EXPECT_EQ(song.voices[0].notes[6], 0);
  EXPECT_EQ(song.voices[0].times[5], 144);  // end of the melody
  EXPECT_EQ(song.voices[1].times[6], 144);  // the bass ends with it
}

TEST_F(ZavosongTool, ImportsAnAbcTuneWithThreeVoices) {
  // In ABC a C is 60, a small c is 72 and each comma takes an octave off, so C,, is 36 and E, is
  // 52. The melody already lies at 60 to 72 and is not moved. Each voice fills two bars, which are
  // 8 quarters or 192 units.
  std::ofstream(Path("tune.abc")) << "X:1\nT:Test tune\nM:4/4\nL:1/4\nK:C\n"
                                     "V:1\nc B A G | F E D C |]\n"
                                     "V:2\nC,,2 G,,2 | F,,2 C,,2 |]\n"
                                     "V:3\nE,4 | A,2 E,2 |]\n";
  const ToolRun run = Zavosong({Path("tune.abc").string(), Path("ABCTUNE.ZAV").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("8 melody notes"), std::string::npos) << run.out;

  const Song song = LoadInGame(folder_, "ABCTUNE");
  ASSERT_EQ(song.recordCount, 9);
  const int melody[] = {72, 71, 69, 67, 65, 64, 62, 60};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(song.voices[0].notes[k], melody[k - 1]) << k;
    EXPECT_EQ(song.voices[0].times[k], 24 * k) << k;
  }
  EXPECT_EQ(song.voices[1].notes[1], 36);
  EXPECT_EQ(song.voices[1].times[4], 192);
  EXPECT_EQ(song.voices[2].notes[1], 52);
  EXPECT_EQ(song.voices[2].times[3], 192);
  EXPECT_EQ(song.voices[2].notes[4], 0);  // padding after its last note: silent
}

TEST_F(ZavosongTool, RefusesWithAMessageAndWritesNothing) {
  std::string manyNotes = "X:1\nM:4/4\nL:1/8\nK:C\n";
  for (int i = 0; i < 200; ++i) manyNotes += "C";
  manyNotes += "|]\n";
  std::ofstream(Path("long.abc")) << manyNotes;
  // From 36 up to 96, a span of 60 semitones that no shift can bring onto the keyboard.
  std::ofstream(Path("wide.abc")) << "X:1\nM:4/4\nL:1/4\nK:C\nC,, c'' |]\n";
  std::ofstream(Path("broken.mid")) << "MThd but not really a MIDI file";
  WriteMidi(Path("tune.mid"));
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The output path comes last in each case, so args.back() serves both as the label and as the
  // file that must not exist. The cases that use tune.mid have a readable input, so what they test
  // is the output name or the option. Part 7 is refused because that file has two parts.
  const Case cases[] = {
      {{Path("long.abc").string(), Path("LONG.ZAV").string()}, "199"},
      {{Path("wide.abc").string(), Path("WIDE.ZAV").string()}, "keyboard"},
      {{Path("broken.mid").string(), Path("BROKEN.ZAV").string()}, "MIDI"},
      {{Path("missing.abc").string(), Path("MISSING.ZAV").string()}, "missing.abc"},
      {{Path("tune.mid").string(), Path("TOOLONGNAME.ZAV").string()}, "8 characters"},
      {{Path("tune.mid").string(), Path("TUNE.MID2").string()}, ".ZAV"},
      {{"--quarter", "3", Path("tune.mid").string(), Path("Q.ZAV").string()}, "--quarter"},
      {{"--voice1", "7", Path("tune.mid").string(), Path("V.ZAV").string()}, "no part 7"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Zavosong(c.args);
    EXPECT_NE(run.exitCode, 0) << c.args.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args.back() << ": " << run.err;
    EXPECT_FALSE(fs::exists(c.args.back())) << c.args.back();
  }
  // Nothing but the inputs and the captured output was left behind.
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().extension() == ".ZAV" || entry.path().extension() == ".tmp", false)
        << entry.path();
}

TEST_F(ZavosongTool, HelpListAndPreview) {
  const ToolRun help = Zavosong({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("zavosong [options] INPUT OUTPUT.ZAV"), std::string::npos);

  WriteMidi(Path("tune.mid"));
  const ToolRun list = Zavosong({"--list", Path("tune.mid").string()});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  // The list shows the notes as they are in the file, 36 to 43, before any octave shift.
  EXPECT_NE(list.out.find("C2-G2"), std::string::npos) << list.out;

  // The preview reads a song file rather than a tune, so one is made first.
  ASSERT_EQ(Zavosong({Path("tune.mid").string(), Path("T.ZAV").string()}).exitCode, 0);
  const ToolRun preview = Zavosong({"--preview", Path("T.ZAV").string(), Path("t.wav").string()});
  ASSERT_EQ(preview.exitCode, 0) << preview.err;
  // 144 units of 0.025 s and half a second of tail, 16-bit mono at 22050 Hz.
  const auto bytes = fs::file_size(Path("t.wav"));
  // 44 bytes are the WAV header and each sample takes 2. The expected length is 3.6 + 0.5 = 4.1
  // seconds, or 90405 samples, and the tolerance allows about 220 samples either way.
  EXPECT_NEAR(static_cast<double>(bytes - 44) / 2 / 22050, 144 * 0.025 + 0.5, 0.01);
}

}  // namespace
}  // namespace zavo::zavosong
