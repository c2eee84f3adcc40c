// A signal can arrive while curses is half-way through its output buffer or holding a lock, so
// the handlers cannot call endwin() (it uses stdio and the heap, which are not async-signal-safe).
// Instead the sequences endwin() would send are looked up once at start and copied into a fixed
// buffer; the handler only calls write() and tcsetattr(), both async-signal-safe, then lets the
// signal take its default course, so the parent sees the usual exit status (or a core dump).
#include "faces/terminal/restore.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace zavo::terminal {
namespace {

constexpr std::array<int, 9> kSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                      SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct SavedState {
  int fd = -1;
  termios modes{};
  bool modesSaved = false;
  std::array<char, 512> reset{};
  std::size_t resetLength = 0;
  std::array<struct sigaction, kSignals.size()> previous{};
};

SavedState saved;
std::atomic<bool> armed{false};

void Append(const char* sequence) {
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(sequence);
  if (saved.resetLength + length > saved.reset.size()) return;
  std::memcpy(saved.reset.data() + saved.resetLength, sequence, length);
  saved.resetLength += length;
}

void OnSignal(int signal) {
  RestoreTerminalNow();
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(signal, &defaults, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  // A crash signal that raise() did not end (it was blocked elsewhere): end anyway.
  _exit(128 + signal);
}

}  // namespace

void SaveTerminalModes(int fd) {
  saved.fd = fd;
  saved.modesSaved = tcgetattr(fd, &saved.modes) == 0;
  // The dispositions from before curses installs its own, to put back when the screen closes.
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &saved.previous[i]);
  }
}

void ArmTerminalRestore() {
  saved.resetLength = 0;
  // CAN first: it aborts an escape sequence that curses may have been in the middle of writing.
  Append("\x18");
  Append(tigetstr(const_cast<char*>("sgr0")));
  Append(tigetstr(const_cast<char*>("cnorm")));
  Append(tigetstr(const_cast<char*>("rmkx")));
  Append(tigetstr(const_cast<char*>("rmcup")));
  Append("\r\n");
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    // A signal ignored by whoever started us (nohup, a shell's background job) stays ignored.
    const bool crash = kSignals[i] == SIGSEGV || kSignals[i] == SIGABRT || kSignals[i] == SIGBUS ||
                       kSignals[i] == SIGFPE || kSignals[i] == SIGILL;
    if (!crash && saved.previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &action, nullptr);
  }
  armed = true;
}

void DisarmTerminalRestore() {
  if (!armed.exchange(false)) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &saved.previous[i], nullptr);
  }
}

void RestoreTerminalNow() {
  if (!armed.load()) return;
  if (saved.fd >= 0) {
    std::size_t done = 0;
    while (done < saved.resetLength) {
      const ssize_t written = write(saved.fd, saved.reset.data() + done, saved.resetLength - done);
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    if (saved.modesSaved) tcsetattr(saved.fd, TCSANOW, &saved.modes);
  }
}

}  // namespace zavo::terminal
