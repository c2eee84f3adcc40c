#include "machine/machine.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

extern char** environ;

namespace zavo::machine {
namespace {

Machine*& Current() {
  static Machine* current = nullptr;
  return current;
}

std::vector<std::string> ProcessEnvironment() {
  std::vector<std::string> block;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) block.emplace_back(*entry);
  return block;
}

std::string ProgramDirectory() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    const auto here = std::filesystem::current_path(error);
    return error ? std::string(".") : here.string();
  }
  return exe.parent_path().string();
}

}  // namespace

Machine& TheMachine() {
  if (Current() == nullptr) {
    // A machine without a face until one is installed; kept for the life of the process.
    static Machine fallback;
    Current() = &fallback;
  }
  return *Current();
}

Machine& ResetMachine(Host& host, Clock clock) {
  static std::unique_ptr<Machine> owned;
  auto fresh = std::make_unique<Machine>();
  fresh->clock = clock;
  fresh->host = &host;
  fresh->environment = ProcessEnvironment();
  fresh->programDirectory = ProgramDirectory();
  // The old machine goes only after the new one is in place, so nothing sees a dangling one.
  std::unique_ptr<Machine> old = std::move(owned);
  owned = std::move(fresh);
  Current() = owned.get();
  return *owned;
}

}  // namespace zavo::machine
