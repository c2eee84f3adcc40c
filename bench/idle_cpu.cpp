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

namespace {

// Runs a program (no shell) and returns its standard output, or nothing when it failed.
std::optional<std::string> Run(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[512];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// utime + stime of a process, in clock ticks.
std::optional<long long> CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  const auto close = text.rfind(')');  // the command name may hold blanks
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {  // field 3 is the state
    if (index == 14) utime = std::stoll(field);
    if (index == 15) {
      stime = std::stoll(field);
      return utime + stime;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path program = argc > 1 ? fs::path(argv[1]) : self.parent_path() / "game" / "zavorun4";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  if (!fs::exists(program)) {
    std::fprintf(stderr, "no program at %s\n", program.c_str());
    return 1;
  }
  const std::string socket = "zavo-idle-" + std::to_string(getpid());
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
  for (int i = 3; i < argc; ++i) {
    Run({"tmux", "-L", socket, "send-keys", "-t", "idle", argv[i]});
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  const auto pidText = Run({"tmux", "-L", socket, "display-message", "-p", "-t", "idle", "#{pane_pid}"});
  const pid_t pid = pidText ? static_cast<pid_t>(std::atol(pidText->c_str())) : 0;
  const auto before = pid > 0 ? CpuTicks(pid) : std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const auto after = pid > 0 ? CpuTicks(pid) : std::nullopt;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stop();
  if (!before || !after) {
    std::fprintf(stderr, "the program did not keep running\n");
    return 1;
  }
  const double percent =
      100.0 * static_cast<double>(*after - *before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
  std::printf("%s waiting for a key in tmux: %.2f%% of one core over %.1f s\n",
              program.filename().c_str(), percent, elapsed);
  return percent < 2.0 ? 0 : 3;
}
