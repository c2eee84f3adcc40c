// End-to-end: zavorun4 on the real terminal face in a private tmux server, with the emulated
// card and a recording, as a user starts it in the game folder; then the terminal is closed.
// Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using zavo::test::ChildOf;
using zavo::test::ReadAll;
using zavo::test::TmuxSession;
using zavo::test::WaitFor;

std::uint32_t U32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TEST(GameInTerminal, PlaysTheStartSongAndLeavesAWholeWorkFileAndRecordingWhenClosed) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const fs::path game(ZAVO_GAME_DIR);
  ASSERT_TRUE(fs::exists(game / "zavorun4") && fs::exists(game / "OLDMCDON.ZAV"))
      << "the game folder is not built";
  const fs::path folder = fs::temp_directory_path() / ("zavo-e2e-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"OLDMCDON.ZAV", "ZAVO-ART.5"}) fs::copy_file(game / name, folder / name);

  TmuxSession tmux;
  const std::string script = "cd '" + folder.string() +
                             "' && TERM=tmux-256color BLASTER='A220 I5 D1 T3' ZAVO_RECORD=rec.wav '" +
                             (game / "zavorun4").string() + "' 2> stderr; echo $? > status; sleep 60";
  ASSERT_TRUE(tmux.Start(script));
  const pid_t shell = tmux.ShellPid();
  ASSERT_NE(shell, 0);

  // The welcome screen, then the title with its key legend.
  EXPECT_TRUE(WaitFor([&] { return tmux.Capture().find("Welcome!") != std::string::npos; }));
  EXPECT_TRUE(WaitFor([&] {
    const std::string pane = tmux.Capture();
    return pane.find("ESC-exit") != std::string::npos && pane.find("mAnual") != std::string::npos;
  }));
  tmux.SendKeys({"F1", "F2", "F3"});  // timbre keys while the song plays
  const pid_t program = ChildOf(shell, "zavorun4");
  ASSERT_NE(program, 0);
  // Let the song sound for a while, then close the terminal.
  EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "rec.wav") && fs::file_size(folder / "rec.wav") > 200000; }));
  kill(program, SIGHUP);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "status") && fs::file_size(folder / "status") > 0; }));
  EXPECT_EQ(std::stoi("0" + ReadAll(folder / "status")), 128 + SIGHUP);

  // The work file: 16 bytes, the colour screen and the FM chip found.
  const std::string work = ReadAll(folder / "ZAVO-TRP.WRK");
  ASSERT_EQ(work.size(), 16u);
  EXPECT_EQ(work.substr(0, 4), std::string(4, '\0'));  // no earnings yet
  EXPECT_EQ(work[4], 1);                               // colour flag
  EXPECT_EQ(work[8], 1);                               // FM chip answered

  // The recording is a whole WAV file whose sizes agree with its length, and it is not silent.
  const std::string wav = ReadAll(folder / "rec.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  EXPECT_EQ(U32(wav, 4), wav.size() - 8);
  const std::size_t data = wav.find("data");
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(U32(wav, data + 4), wav.size() - data - 8);
  int loud = 0;
  for (std::size_t at = data + 8; at + 1 < wav.size(); at += 2) {
    std::int16_t sample;
    std::memcpy(&sample, wav.data() + at, 2);
    loud += sample > 1000 || sample < -1000;
  }
  EXPECT_GT(loud, 1000);
  // Nothing but plain messages went to standard error, after the screen was given back.
  EXPECT_EQ(ReadAll(folder / "stderr").find('\033'), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
