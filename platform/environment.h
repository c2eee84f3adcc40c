#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zavo {

// The value of the named variable in the program's environment block: the entry must begin with
// the name exactly (case-sensitive), then any blanks, then "=". Nothing when absent.
std::optional<std::string> FindEnvironmentVariable(std::string_view name);

}  // namespace zavo
