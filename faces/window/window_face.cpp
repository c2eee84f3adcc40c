/*
 * Opens the window host and makes its screen-print key save a PNG picture beside the text print;
 * without a window the reason is deferred as a message and the result is null.
 */
#include "faces/window_face.h"

#include "faces/launch.h"
#include "faces/screen_print.h"
#include "faces/window/png.h"
#include "faces/window/window_host.h"

namespace zavo::faces {

std::unique_ptr<machine::Host> MakeWindowHost(int columns) {
  std::string why;
  auto host = window::WindowHost::Open(columns, why);
  if (host == nullptr) {
    DeferMessage("No window: " + why);
    return nullptr;
  }
  host->onPrintScreen = [](const machine::Video& video, const window::Frame& frame) {
    const std::string text = PrintScreen(video);
    // "a.txt" gives "a.png"; any other result gets no picture.
    if (text.size() > 4 && text.ends_with(".txt")) {
      window::WritePng(text.substr(0, text.size() - 4) + ".png", window::kFrameWidth, window::kFrameHeight,
                       frame.data());
    }
  };
  return host;
}

}  // namespace zavo::faces
