// The archer of the training screen and the figure of the manual reader.
#pragma once

namespace zavo {

// In the current colours, 14 rows from (row, column). The colour flag and the last value are
// taken for the callers' sake and not used.
void DrawArcherPicture(float row, float column, int colourFlag, int unused);

// 13 rows from (row, column); colours only when colourFlag > 0, always on `background`.
void DrawFigurePicture(int row, int column, int colourFlag, int background);

}  // namespace zavo
