#include "art/graphics_title.h"

#include "art/text_logo.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace zavo {

void DrawGraphicsTitle() {
  ClearScreen();
  SetColours(1, 1);  // blue background, palette 1
  const Picture picture = LoadPicture(kTitlePictureFile);
  if (picture.loaded) {
    PutPicture(1, 1, picture);
  } else {
    // A missing or broken picture file must not leave an empty title.
    DrawTextLogo(1);
  }
  FillBox(5, 190, 315, 199, 3);
  FillBox(50, 191, 273, 199, 0);
  MoveCursor(25, 9);
  PutText(" Z A V O   A   Z A V O ");
  DrawLine(140, 7, 130, 40, 1);
  DrawLine(190, 12, 210, 50, 1);
}

}  // namespace zavo
