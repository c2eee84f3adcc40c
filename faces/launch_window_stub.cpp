// Stand-in until the window face exists: no window, so the launcher uses the terminal.
// Remove this file when faces/window/ defines MakeWindowHost.
#include "faces/window_face.h"

namespace zavo::faces {

__attribute__((weak)) std::unique_ptr<machine::Host> MakeWindowHost(int /*columns*/) {
  return nullptr;
}

}  // namespace zavo::faces
