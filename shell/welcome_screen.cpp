/*
 * Sets the 40-column screen first, then draws the frame, the greeting and the logo on it.
 */
#include "shell/welcome_screen.h"

#include "art/frame.h"
#include "art/text_logo.h"
#include "platform/console.h"

namespace zavo {

void DrawWelcomeScreen(int colourFlag) {
  constexpr int kWhite = 15;
  constexpr int kBlue = 1;
  SetTextScreen(40);
  if (colourFlag > 0) SetColours(kWhite, kBlue);
  DrawFrame(1, 1, 38, 23, colourFlag, kWhite, kBlue);
  // Eight letters from column 17 leave 16 cells free on either side.
  MoveCursor(20, 17);
  PutLine("Welcome!");
  MoveCursor(22, 20);
  PutLine("to");
  DrawTextLogo(0);
}

}  // namespace zavo
