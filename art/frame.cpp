#include "art/frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"

namespace zavo {

void DrawFrame(float columnValue, float rowValue, float widthValue, float heightValue,
               int colourFlag, int foreground, int background) {
  // Places are rounded as the program rounds every float it takes as a whole number: to the
  // nearest, a half to the even neighbour.
  const int column = static_cast<int>(std::lrint(columnValue));
  const int row = static_cast<int>(std::lrint(rowValue));
  // A negative size would make no sensible box; treat it as the smallest one.
  const int width = std::max(0, static_cast<int>(std::lrint(widthValue)));
  const int height = std::max(0, static_cast<int>(std::lrint(heightValue)));

  if (colourFlag == 1) SetColours(foreground, background);

  if (colourFlag != 1 && foreground == 0) {
    const std::string blanks(static_cast<std::size_t>(width) + 2, ' ');
    for (int r = row; r <= row + height + 1; ++r) {
      MoveCursor(r, column);
      PutText(blanks);
    }
    return;
  }

  const std::string inside(static_cast<std::size_t>(width) + 1, ' ');
  for (int r = row; r <= row + height; ++r) {
    MoveCursor(r, column);
    PutText(inside);
  }

  static const std::string kHorizontal = Cp437("─");
  static const std::string kVertical = Cp437("│");
  std::string rule;
  for (int i = 0; i < width; ++i) rule += kHorizontal;

  MoveCursor(row, column);
  PutLine(Cp437("┌") + rule + Cp437("┐"));
  for (int j = 1; j <= height; ++j) {
    MoveCursor(row + j, column);
    PutText(kVertical);
    MoveCursor(row + j, column + width + 1);
    PutText(kVertical);
  }
  MoveCursor(row + height + 1, column);
  PutText(Cp437("└") + rule + Cp437("┘"));
}

}  // namespace zavo
