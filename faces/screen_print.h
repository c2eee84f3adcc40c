// The screen-print key (PrintScreen, F12): the screen goes to the default printer when one is
// configured and is always saved in the current directory.
#pragma once
#include <string>

#include "machine/video.h"

namespace zavo::faces {

// The screen as UTF-8 text, one line per row (graphics screen: its text cells).
std::string ScreenAsText(const machine::Video& video);
// Saves "zavo-print-<n>.txt" (and the PNG the window face passes, if any) and sends the text to
// `lp` when a printer is configured. Returns the text file's name.
std::string PrintScreen(const machine::Video& video);

}  // namespace zavo::faces
