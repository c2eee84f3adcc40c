// The single-line box of the welcome screen and the main menu.
#pragma once

namespace zavo {

// A box width + 2 columns wide and height + 2 rows high with its top-left corner at
// (row, column). With colourFlag 1 the colours are set first; with any other colourFlag and
// foreground 0 the box's area is blanked instead of drawn (the erase form).
void DrawFrame(float column, float row, float width, float height, int colourFlag, int foreground,
               int background);

}  // namespace zavo
