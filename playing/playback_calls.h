// What the song playback screen calls in the program above it: the main menu and the manual.
#pragma once
#include <functional>

namespace zavo {

struct PlaybackCalls {
  // The main menu; it sets leaveFlag to 1 when the playback is to stop and a new pass begin.
  // Without one, ESC leaves as the menu's EXIT item does on ESC.
  std::function<void(float& leaveFlag)> mainMenu;
  // The manual reader, then the title screen and the key legend again.
  std::function<void()> showManual;
};

// Runs the menu of `calls` and returns its leave flag.
float RunMainMenu(const PlaybackCalls& calls);
void RunShowManual(const PlaybackCalls& calls);

}  // namespace zavo
