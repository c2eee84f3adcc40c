// The key legend in the top corners of the title screen.
#pragma once

namespace zavo {

// In the current colours: the playback keys at the top left and top right.
void DrawKeyLegend();

}  // namespace zavo
