/*
 * Drives a program inside a private tmux server by running one tmux command per operation through
 * RunTool. Every command names the same socket, which ties it to this session's server and keeps
 * it away from others. Start must succeed before the pane can be queried or typed into, and the
 * destructor then kills the server.
 */
#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace zavo::test {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

pid_t ChildOf(pid_t parent, const std::string& name) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string stat = ReadAll(entry.path() / "stat");
    // The last parenthesis ends the name even if the name contains one: "12 (a) b) S 7" leaves "S
    // 7", the state and the parent id.
    const auto close = stat.rfind(')');  // the command name may hold blanks
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    // Linux cuts comm to 15 characters, so a longer name never matches.
    if (fields >> state >> ppid && ppid == parent && ReadAll(entry.path() / "comm") == name + "\n") {
      return std::stoi(entry.path().filename());
    }
  }
  return 0;
}

TmuxSession::TmuxSession() {
  static int made = 0;
  socket_ = "zavo-test-" + std::to_string(getpid()) + "-" + std::to_string(++made);
}

TmuxSession::~TmuxSession() {
  if (started_) RunTool({"tmux", "-L", socket_, "kill-server"});
}

bool TmuxSession::Available() { return RunTool({"tmux", "-V"}).has_value(); }

bool TmuxSession::Start(const std::string& script) {
  // A fresh tmux server now and then fails to come up on a busy machine: try again.
  for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
    // The empty configuration file keeps the user's own tmux settings from altering the test.
    started_ = RunTool({"tmux", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-s", "t",
                        "-x", "100", "-y", "30", script})
                   .has_value();
    if (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return started_;
}

pid_t TmuxSession::ShellPid() {
  const auto pid = RunTool({"tmux", "-L", socket_, "display-message", "-p", "-t", "t", "#{pane_pid}"});
  return pid ? static_cast<pid_t>(std::stoi(*pid)) : 0;
}

// A failed capture reads as an empty pane, so a polling caller simply tries again.
std::string TmuxSession::Capture() {
  return RunTool({"tmux", "-L", socket_, "capture-pane", "-p", "-t", "t"}).value_or("");
}

bool TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> command{"tmux", "-L", socket_, "send-keys", "-t", "t"};
  command.insert(command.end(), keys.begin(), keys.end());
  return RunTool(command).has_value();
}

}  // namespace zavo::test
