// When the X server goes away, or our window is destroyed from outside, Xlib's default handlers
// end the process from inside SDL, and tearing SDL down after that crashes. The guard takes
// those errors over: the window face then ends the program as if the window had been closed,
// and lets go of SDL without touching the lost display.
#pragma once

namespace zavo::window {

// Installs the guard when SDL drives an X11 display; does nothing otherwise.
void InstallX11Guard();
// The display is lost or our window is gone: SDL must not be called for it any more.
bool X11DisplayLost();

}  // namespace zavo::window
