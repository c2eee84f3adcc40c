#include "platform/dir_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zavo {
namespace fs = std::filesystem;
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
  });
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

std::vector<ListedFile> ListFolder(std::string_view extension) {
  std::vector<ListedFile> files;
  const std::string wanted = LowerText(extension);
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::error_code statError;
    if (!it->is_regular_file(statError) || statError) continue;
    const std::string name = it->path().filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    const std::string stem = name.substr(0, dot);
    const std::string ext = name.substr(dot + 1);
    if (LowerText(ext) != wanted) continue;
    // The reader of the listing takes the first 8 places as the name and drops the blanks that
    // pad it: a longer name, one ending in a blank or one with a line break would come back
    // as a different name, so such files are left out; so is a name with a backslash, which the
    // song loader takes for a path and will not open.
    if (stem.size() > 8 || stem.back() == ' ' || HasControl(stem) || HasControl(ext) ||
        stem.find('\\') != std::string::npos)
      continue;
    ListedFile file;
    file.stem = stem;
    file.extension = ext;
    file.size = it->file_size(statError);
    if (statError) file.size = 0;
    struct stat info {};
    if (::stat(it->path().c_str(), &info) == 0) file.modified = info.st_mtime;
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
    const std::string la = LowerText(a.stem), lb = LowerText(b.stem);
    return la != lb ? la < lb : a.stem < b.stem;
  });
  return files;
}

std::string FormatListing(const std::vector<ListedFile>& files, std::string_view folderName,
                          std::uint64_t bytesFree) {
  std::string out;
  out += "\n";
  out += " Volume in drive C has no label\n";
  out += " Directory of  C:\\" + std::string(folderName) + "\n";
  out += "\n";
  for (const ListedFile& file : files) {
    std::tm local{};
    localtime_r(&file.modified, &local);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char line[128];
    std::snprintf(line, sizeof line, " %9llu %2d-%02d-%02d  %2d:%02d%c\n",
                  static_cast<unsigned long long>(file.size), local.tm_mon + 1, local.tm_mday,
                  local.tm_year % 100, hour12, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
    out += Padded(file.stem, 8) + " " + Padded(file.extension, 3) + line;
  }
  char summary[96];
  std::snprintf(summary, sizeof summary, "%9zu File(s) %9llu bytes free\n", files.size(),
                static_cast<unsigned long long>(bytesFree));
  out += summary;
  return out;
}

}  // namespace zavo
