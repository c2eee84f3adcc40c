// Files of the current directory: names found without regard to case, crash-safe writes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

// The existing file whose name equals `name` ignoring case (exact match preferred), or nothing.
std::optional<std::filesystem::path> FindFile(std::string_view name);
// The path to use for `name`: the existing file's, else `name` as spelt.
std::filesystem::path FilePath(std::string_view name);
// Reads at most `limit` bytes; nothing when the file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t limit);
// Writes through a temporary file in the same folder and a rename: never a half-written file.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace zavo
