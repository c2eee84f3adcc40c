// The directory listing the "dir" command writes: four header lines, one line per file, one
// summary line, as DOS printed it.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

struct ListedFile {
  std::string stem;       // name before the last "." (1 to 8 bytes)
  std::string extension;  // after it (up to 3 bytes)
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

// The files of the current folder whose extension is `extension` without regard to case and
// whose names fit the 8-place name field, in name order.
std::vector<ListedFile> ListFolder(std::string_view extension);
std::string FormatListing(const std::vector<ListedFile>& files, std::string_view folderName,
                          std::uint64_t bytesFree);

}  // namespace zavo
