/*
 * Moves one of two figures by one step per note and keeps no state: the pose follows from the note
 * index alone.
 */
#include "art/animate_figure.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"

namespace zavo {

namespace {

void PutLineAt(int row, int column, const char* utf8) {
  MoveCursor(row, column);
  PutLine(Cp437(utf8));
}

// The two arms of the graphics title: out (as drawn with the title) or in.
void DrawArmsOut(int colour) {
  DrawLine(140, 7, 130, 40, colour);
  DrawLine(190, 12, 210, 50, colour);
}

void DrawArmsIn(int colour) {
  DrawLine(140, 7, 145, 40, colour);
  DrawLine(190, 12, 170, 50, colour);
}

}  // namespace

void AnimateFigure(int noteIndex, int colourFlag) {
  const bool odd = noteIndex % 2 != 0;
  if (colourFlag == 0) {
    // Odd notes skip the ear, so note 4 puts the shade at row 10, 6 at row 9 and 8 at row 10
    // again.
    const int remainder = noteIndex % 4;
    if (remainder == 0) {
      PutLineAt(9, 26, " ");
      PutLineAt(10, 26, "░");
    } else if (remainder == 2) {
      PutLineAt(9, 26, "░");
      PutLineAt(10, 26, " ");
    }
    PutLineAt(16, 19, odd ? " \\/ " : " o ");
    return;
  }
  // Both poses share their starting points, so the colour 2 pose is drawn last to own those
  // pixels.
  if (odd) {
    DrawArmsIn(1);
    DrawArmsOut(2);
  } else {
    DrawArmsOut(1);
    DrawArmsIn(2);
  }
}

}  // namespace zavo
