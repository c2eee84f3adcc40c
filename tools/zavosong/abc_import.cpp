/*
 * Converts an ABC tune by running abc2midi as a child process and handing the MIDI file it writes
 * to ReadMidiFile. The MIDI file and the log live in a temporary folder that is deleted when
 * ReadAbcFile returns, so both are read before then. A failure returns false with a message in
 * error, and a failed conversion adds the log's error and warning lines to it.
 */
#include "tools/zavosong/abc_import.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

extern char** environ;

namespace zavo::zavosong {

namespace {

// A folder of our own for abc2midi's output, removed again on every way out.
struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zavosong-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place; on failure path stays empty, which the caller checks
    // and the destructor skips.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// abc2midi's report, reduced to the lines that say what went wrong.
std::string ProblemLines(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    // Without their first letters the words match capitalised or not, as in "Error" and "error".
    if (line.find("rror") != std::string::npos || line.find("arning") != std::string::npos)
      out << "  " << line << '\n';
  }
  return out.str();
}

}  // namespace

bool ReadAbcFile(const std::filesystem::path& path, int tuneNumber, Tune& tune, std::string& error) {
  {
    std::ifstream probe(path);
    if (!probe) {
      error = "cannot open " + path.string();
      return false;
    }
  }
  TemporaryFolder folder;
  if (folder.path.empty()) {
    error = "cannot make a temporary folder for abc2midi";
    return false;
  }
  const std::filesystem::path midi = folder.path / "tune.mid";
  const std::filesystem::path log = folder.path / "abc2midi.log";

  std::vector<std::string> args{"abc2midi", path.string()};
  if (tuneNumber > 0) args.push_back(std::to_string(tuneNumber));
  args.push_back("-o");
  args.push_back(midi.string());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow or change from here until the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the opening of stdout, so that stderr joins it in the log.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  // The error number comes back as the result, not in errno.
  const int spawned = posix_spawnp(&child, "abc2midi", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = std::string("cannot start abc2midi (") + std::strerror(spawned) +
            "); it comes with the Debian package abcmidi";
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR just waits again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost track of abc2midi";
      return false;
    }
  }
  std::error_code ec;
  const bool made = std::filesystem::exists(midi, ec) && std::filesystem::file_size(midi, ec) > 0;
  // A clean exit is not enough: the MIDI file must also exist and hold something.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !made) {
    error = "abc2midi could not convert " + path.string();
    if (tuneNumber > 0) error += " (is there a tune X:" + std::to_string(tuneNumber) + "?)";
    const std::string problems = ProblemLines(log);
    if (!problems.empty()) error += ":\n" + problems;
    return false;
  }
  if (!ReadMidiFile(midi, tune, error)) {
    // Replaces whatever message ReadMidiFile left, naming the ABC file instead of the temporary
    // one.
    error = path.string() + " gives no notes (abc2midi made nothing to import)";
    return false;
  }
  return true;
}

}  // namespace zavo::zavosong
