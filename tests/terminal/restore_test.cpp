// End-to-end: the reader runs on the terminal face inside a private tmux server and is ended by a
// signal; the terminal must come back in the modes it had, and the exit status must be the
// signal's. Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> RunTool(const std::vector<std::string>& arguments) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string output;
  char buffer[512];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The child of `parent` running the program `name`.
pid_t ChildOf(pid_t parent, const std::string& name) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string stat = ReadAll(entry.path() / "stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    if (fields >> state >> ppid && ppid == parent && ReadAll(entry.path() / "comm") == name + "\n") {
      return std::stoi(entry.path().filename());
    }
  }
  return 0;
}

// Waits (polling, with a generous limit for a loaded machine) until `ready` holds.
template <typename Predicate>
bool WaitFor(Predicate ready) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < limit) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class TerminalRestore : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TerminalRestore, SignalGivesTheTerminalBack) {
  if (!RunTool({"tmux", "-V"})) GTEST_SKIP() << "tmux is not installed";
  const auto [signal, expectedStatus] = GetParam();
  ASSERT_TRUE(fs::exists(fs::path(ZAVO_GAME_DIR) / "zavoread")) << "zavoread is not built";
  const fs::path folder = fs::temp_directory_path() / ("zavo-restore-" + std::to_string(getpid()) +
                                                      "-" + std::to_string(signal));
  fs::create_directories(folder);
  const std::string socket = "zavo-restore-" + std::to_string(getpid());
  const std::string script = "cd '" + folder.string() + "'; stty -g > before; TERM=tmux-256color '" +
                             (fs::path(ZAVO_GAME_DIR) / "zavoread").string() +
                             "'; echo $? > status; stty -g > after; sleep 60";
  // A fresh tmux server now and then fails to come up on a busy machine: try again.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = RunTool({"tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-s", "r", "-x",
                       "100", "-y", "30", script})
                  .has_value();
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ASSERT_TRUE(started);
  const auto shell = RunTool({"tmux", "-L", socket, "display-message", "-p", "-t", "r", "#{pane_pid}"});
  ASSERT_TRUE(shell.has_value());
  pid_t program = 0;
  EXPECT_TRUE(WaitFor([&] {
    program = ChildOf(std::stoi(*shell), "zavoread");
    if (program == 0) return false;
    // Drawn: the pane holds something besides blanks.
    const auto pane = RunTool({"tmux", "-L", socket, "capture-pane", "-p", "-t", "r"});
    return pane && pane->find_first_not_of(" \n") != std::string::npos;
  }));
  if (program != 0) kill(program, signal);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "after") && fs::file_size(folder / "after") > 0; }));
  RunTool({"tmux", "-L", socket, "kill-server"});
  EXPECT_EQ(std::stoi("0" + ReadAll(folder / "status")), expectedStatus);
  EXPECT_EQ(ReadAll(folder / "after"), ReadAll(folder / "before"));
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalRestore,
                         ::testing::Values(std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129},
                                           std::pair{SIGINT, 130}, std::pair{SIGSEGV, 139}));

}  // namespace
