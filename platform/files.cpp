#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/file_write.h"

namespace zavo {
namespace fs = std::filesystem;
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The file a write goes to: through a symbolic link to its target, so the link survives.
fs::path WriteTarget(const fs::path& path) {
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    const fs::path target = fs::canonical(path, error);
    if (!error) return target;
  }
  return path;
}

std::string TempSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000000u);
}

}  // namespace

bool NameFitsFolder(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> FindFile(std::string_view name) {
  if (!NameFitsFolder(name)) return std::nullopt;
  std::error_code error;
  const fs::path exact{std::string(name)};
  if (fs::exists(fs::symlink_status(exact, error)) && !error) return exact;
  // Of several spellings, the one closest to the name asked for ("abc.ZAV" finds "abc.zav"
  // beside "ABC.zav", so every file of a listing can be loaded by its listed name), and of
  // equally close ones the same one every time.
  std::optional<fs::path> found;
  std::size_t foundSame = 0;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (!EqualIgnoringCase(candidate, name)) continue;
    std::size_t same = 0;
    for (std::size_t i = 0; i < name.size(); ++i) same += candidate[i] == name[i] ? 1 : 0;
    if (!found || same > foundSame || (same == foundSame && candidate < found->string())) {
      found = fs::path(candidate);
      foundSame = same;
    }
  }
  return found;
}

fs::path FilePath(std::string_view name) {
  if (auto found = FindFile(name)) return *found;
  return fs::path(std::string(name));
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path, std::size_t limit) {
  // Not blocking on the open: a named pipe or a device under a data file's name must not hang
  // the program; only plain files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  while (bytes.size() < limit) {
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    const ssize_t got = ::read(fd, chunk, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return bytes;
}

bool ReplaceFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& head,
                           std::optional<std::uint64_t> keepTailFrom) {
  const fs::path target = WriteTarget(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const fs::path temp = folder / ("." + target.filename().string() + TempSuffix());

  // The new file keeps the old one's permissions; a new one gets the usual ones.
  mode_t mode = 0666;
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld) {
    // Only a plain file is replaced; reading the tail of a named pipe would also never end.
    if (!S_ISREG(old.st_mode)) return false;
    mode = old.st_mode & 07777;
  }
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, head.data(), head.size());
  if (ok && keepTailFrom && hadOld) {
    const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
      ok = ::lseek(in, static_cast<off_t>(*keepTailFrom), SEEK_SET) >= 0;
      std::uint8_t chunk[65536];
      while (ok) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        ok = WriteAll(fd, chunk, static_cast<std::size_t>(got));
      }
      ::close(in);
    }
  }
  if (ok && hadOld) (void)::fchmod(fd, mode);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  return ReplaceFileAtomically(path, bytes, std::nullopt);
}

}  // namespace zavo
