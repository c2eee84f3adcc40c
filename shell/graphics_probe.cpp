#include "shell/graphics_probe.h"

#include "platform/console.h"
#include "platform/graphics.h"

namespace zavo {

namespace {

// The failure of the request is the only fault this catches: it sets the flag to 0.
void RequestGraphicsScreen(int& colourFlag) {
  if (!SetGraphicsScreen()) colourFlag = 0;
}

}  // namespace

void ProbeGraphicsScreen(int mode, int& colourFlag) {
  colourFlag = -1;
  RequestGraphicsScreen(colourFlag);
  if (colourFlag != 0) {
    colourFlag = mode;
    return;
  }
  colourFlag = -1;
  RequestGraphicsScreen(colourFlag);
  if (colourFlag != 0) {
    colourFlag = 1;
    return;
  }
  SetTextScreen(40);
  colourFlag = 0;
}

}  // namespace zavo
