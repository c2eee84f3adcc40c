// End-to-end: the reader runs on the terminal face inside a private tmux server and is ended by a
// signal; the terminal must come back in the modes it had, and the exit status must be the
// signal's. Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using zavo::test::ChildOf;
using zavo::test::ReadAll;
using zavo::test::TmuxSession;
using zavo::test::WaitFor;

class TerminalRestore : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TerminalRestore, SignalGivesTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const auto [signal, expectedStatus] = GetParam();
  ASSERT_TRUE(fs::exists(fs::path(ZAVO_GAME_DIR) / "zavoread")) << "zavoread is not built";
  const fs::path folder = fs::temp_directory_path() / ("zavo-restore-" + std::to_string(getpid()) +
                                                      "-" + std::to_string(signal));
  fs::create_directories(folder);
  TmuxSession tmux;
  const std::string script = "cd '" + folder.string() + "'; stty -g > before; TERM=tmux-256color '" +
                             (fs::path(ZAVO_GAME_DIR) / "zavoread").string() +
                             "'; echo $? > status; stty -g > after; sleep 60";
  ASSERT_TRUE(tmux.Start(script));
  const pid_t shell = tmux.ShellPid();
  ASSERT_NE(shell, 0);
  pid_t program = 0;
  EXPECT_TRUE(WaitFor([&] {
    program = ChildOf(shell, "zavoread");
    if (program == 0) return false;
    // Drawn: the pane holds something besides blanks.
    return tmux.Capture().find_first_not_of(" \n") != std::string::npos;
  }));
  if (program != 0) kill(program, signal);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "after") && fs::file_size(folder / "after") > 0; }));
  EXPECT_EQ(std::stoi("0" + ReadAll(folder / "status")), expectedStatus);
  EXPECT_EQ(ReadAll(folder / "after"), ReadAll(folder / "before"));
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalRestore,
                         ::testing::Values(std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129},
                                           std::pair{SIGINT, 130}, std::pair{SIGSEGV, 139}));

}  // namespace
