// PLACEHOLDER until the manual launch exists: delete this file and placeholders.h, and call
// ShowManual in its place (traps.cpp and run_pass.cpp).
#include "shell/placeholders.h"

namespace zavo {

void PlaceholderShowManual(int /*colourFlag*/, int /*soundCardFlag*/) {}

}  // namespace zavo
