// Measures how much CPU zavorun4 uses while a song plays in a terminal: starts it in a private
// tmux server with the FM chip (BLASTER set) and with the speaker (BLASTER empty), lets the
// first song start, then reads the process's CPU time (every thread, audio included) from
// /proc over a few seconds.
// Usage: bench_playback_cpu [path/to/zavorun4] [seconds]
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

namespace {

using zavo::bench::CpuTicks;
using zavo::bench::Run;

// Percent of one core that the program used while playing, or nothing on failure.
std::optional<double> Measure(const std::filesystem::path& program, const std::string& blaster,
                              double seconds) {
  namespace fs = std::filesystem;
  const std::string socket = "zavo-play-" + std::to_string(getpid());
  const std::string command = "cd '" + fs::absolute(program).parent_path().string() +
                              "' && exec env TERM=tmux-256color LANG=C.UTF-8 'BLASTER=" + blaster +
                              "' '" + fs::absolute(program).string() + "'";
  // A fresh tmux server now and then fails to come up ("server exited unexpectedly"): retry.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = Run({"tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-s", "play",
                   "-x", "100", "-y", "30", command})
                  .has_value();
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  if (!started) {
    std::fprintf(stderr, "tmux could not start the program\n");
    return std::nullopt;
  }
  const auto stop = [&] { Run({"tmux", "-L", socket, "kill-server"}); };
  // The welcome screen takes a second; then the song plays.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const auto pidText =
      Run({"tmux", "-L", socket, "display-message", "-p", "-t", "play", "#{pane_pid}"});
  const pid_t pid = pidText ? static_cast<pid_t>(std::atol(pidText->c_str())) : 0;
  const auto before = pid > 0 ? CpuTicks(pid) : std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const auto after = pid > 0 ? CpuTicks(pid) : std::nullopt;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stop();
  if (!before || !after) {
    std::fprintf(stderr, "the program did not keep running\n");
    return std::nullopt;
  }
  return 100.0 * static_cast<double>(*after - *before) /
         static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path program =
      argc > 1 ? fs::path(argv[1]) : self.parent_path() / "game" / "zavorun4";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
  if (!fs::exists(program)) {
    std::fprintf(stderr, "no program at %s\n", program.c_str());
    return 1;
  }
  const auto fm = Measure(program, "A220 I5 D1 T3", seconds);
  const auto speaker = Measure(program, "", seconds);
  if (!fm || !speaker) return 1;
  std::printf("zavorun4 playing in tmux, FM chip: %.2f%% of one core over %.0f s\n", *fm, seconds);
  std::printf("zavorun4 playing in tmux, speaker: %.2f%% of one core over %.0f s\n", *speaker,
              seconds);
  return *fm < 3.0 && *speaker < 3.0 ? 0 : 3;
}
