// What the CPU measurements of the terminal face share: running a helper program without a
// shell, and reading a process's CPU time.
#pragma once
#include <sys/types.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace zavo::bench {

// Runs a program (no shell) and returns its standard output, or nothing when it failed.
inline std::optional<std::string> Run(const std::vector<std::string>& arguments) {
  return test::RunTool(arguments);
}

// utime + stime of a process and all its threads, in clock ticks.
inline std::optional<long long> CpuTicks(pid_t pid) {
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

}  // namespace zavo::bench
