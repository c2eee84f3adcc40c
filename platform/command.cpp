/*
 * Carries out three fixed command lines within the program itself. RunCommand normalises the line,
 * compares it whole and picks one action: write the song listing, delete it, or run the manual
 * reader as a child process. The listing is written to and erased from the current folder, while
 * the reader is looked up in the program's own folder. Failures are not reported to the caller.
 */
#include "platform/command.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dir_listing.h"
#include "platform/files.h"
#include "platform/service.h"

extern char** environ;

namespace zavo {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kListFile = "zavofile.lst";

// Trims both ends and lowers ASCII letters only. Inner blanks stay, so a line with two blanks
// after "dir" matches no command.
std::string Normalised(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(" \t\r\n");
  std::string out(line.substr(first, last - first + 1));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string FolderName() {
  std::error_code error;
  std::string name = fs::current_path(error).filename().string();
  for (char& c : name) {
    const auto code = static_cast<unsigned char>(c);
    // A line break in the folder's name would add a line to the listing's four-line header, so
    // control characters become '?'.
    if (code < 32 || code == 127) c = '?';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::uint64_t BytesFree() {
  struct statvfs info {};
  if (::statvfs(".", &info) != 0) return 0;
  // Free blocks are counted in units of f_frsize; the cast comes first so that the product is
  // formed in 64 bits.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

void WriteSongListing() {
  const std::string text = FormatListing(ListFolder("zav"), FolderName(), BytesFree());
  WriteFileAtomically(FilePath(kListFile), std::vector<std::uint8_t>(text.begin(), text.end()));
}

void EraseSongListing() {
  if (const auto found = FindFile(kListFile)) {
    std::error_code error;
    // symlink_status does not follow links, so a link under this name is itself removed, not its
    // target. The directory test matters because fs::remove would also delete an empty folder.
    if (!fs::is_directory(fs::symlink_status(*found, error))) fs::remove(*found, error);
  }
}

// The manual reader lies next to the running program; it is started by its full path, with no
// shell and no arguments, and waited for.
void StartManualReader() {
  auto& m = machine::TheMachine();
  const fs::path reader = fs::path(m.programDirectory) / "zavoread";
  struct stat info {};
  if (::stat(reader.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(reader.c_str(), X_OK) != 0) {
    return;
  }
  if (m.host != nullptr) m.host->SuspendForChild();
  std::string program = reader.string();
  char name[] = "zavoread";
  char* argv[] = {name, nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    int status = 0;
    // A signal can interrupt the wait while the reader still runs, so EINTR waits again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  auto& after = machine::TheMachine();
  // Runs even when the spawn failed, so that the suspend above is matched by a resume.
  if (after.host != nullptr) after.host->ResumeAfterChild(after);
}

}  // namespace

void RunCommand(std::string_view line) {
  StepBoundary();
  const std::string command = Normalised(line);
  if (command == "dir *.zav>zavofile.lst") {
    WriteSongListing();
  } else if (command == "erase zavofile.lst") {
    EraseSongListing();
  } else if (command == "zavoread.exe") {
    StartManualReader();
  }
  // Any other line does nothing: there is no shell behind this.
}

}  // namespace zavo
