// Measures how much CPU zavorun4 uses while it waits for a key in a terminal: starts it in a
// private tmux server, lets it settle, then reads its CPU time from /proc over a few seconds.
// Usage: bench_idle_cpu [path/to/program] [seconds] [tmux key names to send first, e.g. Escape]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_cpu.h"

using zavo::bench::CpuTicks;
using zavo::bench::Run;

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // With an error code read_symlink does not throw; on failure self is empty and the default
  // becomes the relative path game/zavorun4.
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path program = argc > 1 ? fs::path(argv[1]) : self.parent_path() / "game" / "zavorun4";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  if (!fs::exists(program)) {
    std::fprintf(stderr, "no program at %s\n", program.c_str());
    return 1;
  }
  // The process id gives each run its own tmux server, so kill-server cannot end one that the user
  // has open.
  const std::string socket = "zavo-idle-" + std::to_string(getpid());
  // exec replaces the shell with the program, so the pane's pid is the program's own; otherwise
  // the ticks read would be those of a waiting shell.
  const std::string command = "cd '" + fs::absolute(program).parent_path().string() +
                              "' && exec env TERM=tmux-256color LANG=C.UTF-8 BLASTER= '" +
                              fs::absolute(program).string() + "'";
  if (!Run({"tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-s", "idle", "-x", "100",
            "-y", "30", command})) {
    std::fprintf(stderr, "tmux could not start the program\n");
    return 1;
  }
  const auto stop = [&] { Run({"tmux", "-L", socket, "kill-server"}); };
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Each key gets a second to take effect, which keeps the work it causes out of the measurement.
  for (int i = 3; i < argc; ++i) {
    Run({"tmux", "-L", socket, "send-keys", "-t", "idle", argv[i]});
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  const auto pidText = Run({"tmux", "-L", socket, "display-message", "-p", "-t", "idle", "#{pane_pid}"});
  // A failed query gives pid 0, which leaves both readings empty and ends in the error below.
  const pid_t pid = pidText ? static_cast<pid_t>(std::atol(pidText->c_str())) : 0;
  const auto before = pid > 0 ? CpuTicks(pid) : std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const auto after = pid > 0 ? CpuTicks(pid) : std::nullopt;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The server is stopped before the readings are checked, so the failure path does not leave it
  // running.
  stop();
  if (!before || !after) {
    std::fprintf(stderr, "the program did not keep running\n");
    return 1;
  }
  // Ticks become CPU seconds, then a share of the elapsed time: 5 ticks at 100 a second over 10 s
  // give 0.5%.
  const double percent =
      100.0 * static_cast<double>(*after - *before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
  std::printf("%s waiting for a key in tmux: %.2f%% of one core over %.1f s\n",
              program.filename().c_str(), percent, elapsed);
  // Exit code 3 means too much CPU was used, while 1 means nothing could be measured.
  return percent < 2.0 ? 0 : 3;
}
