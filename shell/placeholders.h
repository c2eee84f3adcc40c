// PLACEHOLDERS until the playback screen and the main menu exist; delete with placeholders.cpp.
#pragma once

#include "shell/main_loop_state.h"

namespace zavo {

// Stands in for the playback screen: the face moves for a few seconds on the seconds clock,
// then the pass ends. ESC ends it at once; "a" calls the manual stand-in.
void PlaceholderPlaySong(MainLoopState& state);

// Stands in for the manual: does nothing yet.
void PlaceholderShowManual(int colourFlag, int soundCardFlag);

}  // namespace zavo
