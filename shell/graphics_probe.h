// Chooses between the colour graphics screen and the plain text screen.
#pragma once

namespace zavo {

// Asks twice for graphics screen `mode` (1: 320 x 200, four colours). colourFlag becomes `mode`
// when the first request works, 1 when the second does, else 0 with the text screen set.
void ProbeGraphicsScreen(int mode, int& colourFlag);

}  // namespace zavo
