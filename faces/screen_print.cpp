/*
 * Turns the machine's screen into UTF-8 text, saves it under the first free numbered name in the
 * current directory and, if a default printer is set, hands the file to lp. PrintScreen drives
 * this: ScreenAsText builds the text through AppendUtf8, and Run starts both lpstat and lp.
 * Nothing is printed unless the file was written, and an empty name tells the caller that saving
 * failed.
 */
#include "faces/screen_print.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

extern char** environ;

namespace zavo::faces {

namespace {

// The lead byte tells the length and each following byte carries six bits. The full block U+2588
// takes the three-byte branch and becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Runs a program found on PATH with its output and errors discarded (or its output into
// `output`), never through a shell. Returns its exit status, or -1 when it could not run.
int Run(const std::vector<std::string>& arguments, std::string* output = nullptr) {
  int pipeFds[2] = {-1, -1};
  if (output != nullptr && pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output != nullptr) {
    // The child performs these actions in order: the pipe must be on standard output before its
    // original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // Nothing may garble the screen the face holds.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the arguments by this null. The other pointers borrow from
  // `arguments`, which outlives the call.
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    // While the parent holds the write end open, read() would never report end of file and the
    // loop below would hang.
    close(pipeFds[1]);
    if (spawned == 0) {
      char buffer[512];
      ssize_t got;
      while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
  }
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status, so it counts as -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// CUPS says "system default destination: NAME" when there is a default printer.
bool DefaultPrinterConfigured() {
  std::string output;
  if (Run({"lpstat", "-d"}, &output) != 0) return false;
  return output.find("system default destination:") != std::string::npos;
}

}  // namespace

std::string ScreenAsText(const machine::Video& video) {
  const int columns = video.mode == machine::ScreenMode::Graphics ? 40 : (video.columns == 80 ? 80 : 40);
  std::string text;
  for (int row = 1; row <= machine::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= columns; ++column) {
      const std::uint8_t code = video.At(row, column).code;
      // Code 255 is a no-break space, several bytes in UTF-8; as a plain space it can be trimmed
      // at the end of the line like code 0.
      AppendUtf8(line, code == 0 || code == 255 ? U' ' : Cp437ToUnicode(code));
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
  }
  return text;
}

std::string PrintScreen(const machine::Video& video) {
  namespace fs = std::filesystem;
  std::string name;
  std::error_code error;
  for (int n = 1; n < 100000; ++n) {
    name = "zavo-print-" + std::to_string(n) + ".txt";
    if (!fs::exists(name, error) && !error) break;
    // An empty name marks failure, so running out of numbers or failing to query the directory
    // ends in the check below.
    name.clear();
  }
  if (name.empty()) return {};
  // Exclusive creation: never overwrite a file that appeared in between.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return {};
  const std::string text = ScreenAsText(video);
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written) return {};
  // The result of lp is ignored, since the file is already saved and its name is returned either
  // way.
  if (DefaultPrinterConfigured()) Run({"lp", "-s", "--", name});
  return name;
}

}  // namespace zavo::faces
