// Crash-safe replacement of a file's beginning, for records at the head of longer files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zavo {

// Writes `head`, then (when `keepTailFrom` is given) the old file's bytes from that offset on,
// into a temporary file in the same folder, syncs it and renames it over `path`. On any
// failure the temporary file is removed, `path` is untouched and the result is false.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& head,
                           std::optional<std::uint64_t> keepTailFrom);

// A plain name of the current folder: not empty, no "/", not "." or "..".
bool NameFitsFolder(std::string_view name);

}  // namespace zavo
