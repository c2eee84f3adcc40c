#include "music/transpose.h"

namespace zavo {

void TransposeSong(float, int, Song&) {}
void TransposeScreen(int, Song&) {}

}  // namespace zavo
