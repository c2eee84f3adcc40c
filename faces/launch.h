// The one place that picks a face for a program, installs it and gives the screen back.
#pragma once
#include <functional>
#include <string>

namespace zavo::faces {

// Picks the face (ZAVO_SCREEN=terminal|window; without it the window where a display is
// reachable, else the terminal), installs a fresh machine with a real clock, runs `program`
// and restores the screen. `columns` (40 or 80) is the width the program starts with, so the
// window opens at the right size. Returns the program's exit code; when no face can start,
// prints why on stderr and returns 1. An exception escaping the program is reported the same
// way after the screen is restored.
int RunProgram(int columns, const std::function<int()>& program);

// A message for the user (e.g. "no audio device") that must not garble the screen: collected
// and printed on stderr once the face is closed. Printed at once when no face is open.
void DeferMessage(std::string message);

// Thrown by a face when the person closes it (the window's close button): RunProgram catches it,
// closes everything and returns `exitCode`, after the program's stack has unwound.
struct ProgramClosed {
  int exitCode = 0;
};

// Ends the process from anywhere inside a program with `exitCode`: closes sound and face,
// prints the deferred messages, then exits.
[[noreturn]] void EndProgram(int exitCode);

}  // namespace zavo::faces
