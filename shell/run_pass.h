// One pass of the main program's endless loop.
#pragma once

#include "shell/program_state.h"

namespace zavo {

// Rebuilds everything from the work file, the card and the screen, draws the title, sets up
// the FM chip when a card is described, and plays the current song until the playback returns.
void RunPass(ProgramState& state);

// The loop of passes; it has no end of its own (the main menu's exit ends the process).
[[noreturn]] void RunMainLoop(ProgramState& state);

}  // namespace zavo
