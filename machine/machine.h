// The one virtual PC of the process.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/host.h"
#include "machine/io_space.h"
#include "machine/keyboard_buffer.h"
#include "machine/speaker.h"
#include "machine/video.h"

namespace zavo::machine {

struct Machine {
  Video video;
  KeyboardBuffer keyboard;
  Clock clock = Clock::Virtual(0.0);
  IoSpace io;
  Speaker speaker;
  std::vector<std::string> environment;  // "NAME=value" entries, the program's environment block
  std::string programDirectory;          // absolute folder of the running program
  Host* host = nullptr;                  // never null once a face is installed

  // Handlers of the function-key traps F1..F10 (index 0 is F1); the keyboard buffer knows
  // which are armed and holds the presses that wait.
  std::array<std::function<void()>, kTrapKeys> trapHandlers{};
  bool runningTrap = false;     // a handler is running: further presses wait until it returns
  bool lastCallWasClock = false;  // the previous service call read the clock (a polling loop)
  double lastClockRead = -1.0;    // Clock::Now of the last read of the seconds clock
};

// The process's machine. Faces and tests install a fresh one with ResetMachine.
Machine& TheMachine();
// Replaces the machine with a new one driven by `host` and `clock`; the environment block is
// taken from the process environment.
Machine& ResetMachine(Host& host, Clock clock);

}  // namespace zavo::machine
