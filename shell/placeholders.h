// PLACEHOLDER until the manual launch exists; delete with placeholders.cpp.
#pragma once

namespace zavo {

// Stands in for the manual: does nothing yet.
void PlaceholderShowManual(int colourFlag, int soundCardFlag);

}  // namespace zavo
