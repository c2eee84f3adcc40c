// A program on the real terminal face, inside a private tmux server, for end-to-end tests.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_tool.h"

namespace zavo::test {

std::string ReadAll(const std::filesystem::path& path);
// The child process of `parent` running the program `name`, or 0.
pid_t ChildOf(pid_t parent, const std::string& name);

// Polls until `ready` holds, with a limit generous enough for a slow, loaded machine.
template <typename Predicate>
bool WaitFor(Predicate ready, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class TmuxSession {
 public:
  TmuxSession();
  ~TmuxSession();  // ends the server and what runs in it
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool Available();
  // Runs `script` through tmux's shell in a new 100 x 30 pane.
  bool Start(const std::string& script);
  pid_t ShellPid();
  std::string Capture();  // the pane's text
  bool SendKeys(const std::vector<std::string>& keys);  // tmux key names

 private:
  std::string socket_;
  bool started_ = false;
};

}  // namespace zavo::test
