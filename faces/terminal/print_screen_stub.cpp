// Used only until the screen-print service is linked in: the key then does nothing.
#include "faces/screen_print.h"

namespace zavo::faces {

__attribute__((weak)) std::string PrintScreen(const machine::Video& /*video*/) { return {}; }

}  // namespace zavo::faces
