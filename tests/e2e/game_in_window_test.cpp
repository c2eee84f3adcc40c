// End-to-end: zavorun4 in a real window on a private X server (Xvfb). The window destroyed
// from outside, or the display lost, ends the program without a crash, with a whole work file
// and recording. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using zavo::test::ReadAll;
using zavo::test::RunTool;
using zavo::test::WaitFor;

// A child process started without a shell, with extra environment entries.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const fs::path& folder, int outFd = -1) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
  for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
  if (outFd >= 0) dup2(outFd, 3);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

class GameInWindow : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!RunTool({"sh", "-c", "command -v Xvfb && command -v xdotool"})) GTEST_SKIP() << "no Xvfb or xdotool";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Xvfb picks a free display and writes its number to descriptor 3.
    server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
  }
  void TearDown() override {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  pid_t server_ = 0;
  std::string display_;
};

TEST_P(GameInWindow, EndsWithoutACrashWhenTheWindowOrTheDisplayGoes) {
  const bool loseDisplay = GetParam();
  const fs::path game(ZAVO_GAME_DIR);
  ASSERT_TRUE(fs::exists(game / "zavorun4") && fs::exists(game / "OLDMCDON.ZAV"));
  const fs::path folder = fs::temp_directory_path() /
                          ("zavo-window-" + std::to_string(getpid()) + (loseDisplay ? "-lost" : "-gone"));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"OLDMCDON.ZAV", "ZAVO-ART.5"}) fs::copy_file(game / name, folder / name);

  const pid_t program = Spawn({(game / "zavorun4").string()},
                              {"DISPLAY=" + display_, "ZAVO_SCREEN=window", "BLASTER=A220 I5 D1 T3",
                               "ZAVO_RECORD=rec.wav", "SDL_AUDIODRIVER=dummy",
                               // The X libraries SDL loads keep an allocation of their own to
                               // the end; in a sanitizer build that is not ours to report.
                               "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=1"},
                              folder);
  std::string window;
  EXPECT_TRUE(WaitFor([&] {
    const auto found = RunTool({"env", "DISPLAY=" + display_, "xdotool", "search", "--name", "zavo"});
    if (found && !found->empty()) window = found->substr(0, found->find('\n'));
    return !window.empty();
  }));
  // The title is up once the work file has been written by the first pass.
  EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "ZAVO-TRP.WRK") && fs::file_size(folder / "ZAVO-TRP.WRK") == 16; }));
  if (loseDisplay) {
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = 0;
  } else {
    RunTool({"env", "DISPLAY=" + display_, "xdotool", "windowclose", window});
  }
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; });
  if (!ended) kill(program, SIGKILL);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), loseDisplay ? 1 : 0);
  const std::string work = ReadAll(folder / "ZAVO-TRP.WRK");
  ASSERT_EQ(work.size(), 16u);
  EXPECT_EQ(work[4], 1);  // the colour screen
  EXPECT_EQ(work[8], 1);  // the FM chip
  const std::string wav = ReadAll(folder / "rec.wav");
  ASSERT_GT(wav.size(), 44u);
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at]) | static_cast<std::uint8_t>(wav[at + 1]) << 8 |
                                      static_cast<std::uint8_t>(wav[at + 2]) << 16 |
                                      static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at + 3])) << 24);
  };
  EXPECT_EQ(u32(4), wav.size() - 8);  // the header agrees with the file
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Endings, GameInWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DisplayLost" : "WindowDestroyed"; });

}  // namespace
