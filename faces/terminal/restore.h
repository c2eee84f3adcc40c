// Gives the terminal back on every way out: normal exit, a terminating signal or a crash.
#pragma once

namespace zavo::terminal {

// Saves the terminal's modes and signal dispositions; call before curses changes them.
void SaveTerminalModes(int fd);
// Captures the reset sequences of the loaded terminal description (call after newterm) and
// installs the signal handlers.
void ArmTerminalRestore();
// The screen was given back in the ordinary way (endwin): handlers go back to what they were.
void DisarmTerminalRestore();

// The handlers' own restore: writes the captured sequences and the saved modes. Only
// async-signal-safe calls; usable from a signal handler.
void RestoreTerminalNow();

}  // namespace zavo::terminal
