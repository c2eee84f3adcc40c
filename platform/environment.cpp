#include "platform/environment.h"

#include "platform/service.h"

namespace zavo {

std::optional<std::string> FindEnvironmentVariable(std::string_view name) {
  const auto& m = ServiceMachine();
  if (name.empty()) return std::nullopt;
  for (const std::string& entry : m.environment) {
    if (entry.size() <= name.size() || entry.compare(0, name.size(), name) != 0) continue;
    std::size_t at = name.size();
    while (at < entry.size() && entry[at] == ' ') ++at;
    // A longer name that merely begins with the wanted one has a letter here, not "=".
    if (at < entry.size() && entry[at] == '=') return entry.substr(at + 1);
  }
  return std::nullopt;
}

}  // namespace zavo
