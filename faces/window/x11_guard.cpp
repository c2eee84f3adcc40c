#include "faces/window/x11_guard.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zavo::window {
namespace {

std::atomic<bool> displayLost{false};

int OnProtocolError(Display* /*display*/, XErrorEvent* error) {
  // Only a window or drawable that vanished under us means the window is gone; other errors
  // are harmless to go on from, as SDL itself does.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) displayLost = true;
  return 0;
}

int OnConnectionLost(Display* /*display*/) {
  // Xlib forbids returning from here: end the program; the exit handlers give back the
  // terminal and close the recording, and the face skips SDL.
  displayLost = true;
  // No terminal screen is open with the window face, so standard error is free to take it.
  std::fputs("The display of the window was lost.\n", stderr);
  std::exit(1);
}

}  // namespace

void InstallX11Guard() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(OnProtocolError);
  XSetIOErrorHandler(OnConnectionLost);
}

bool X11DisplayLost() { return displayLost; }

}  // namespace zavo::window
