/*
 * Draws a fixed face, which also stands in for the graphics title's picture, and on request sets
 * up the text screen and its title tab.
 */
#include "art/text_logo.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"

namespace zavo {

namespace {

// AnimateFigure writes to fixed cells of this face, so the two must move together.
constexpr int kFirstFaceRow = 7;
constexpr int kFaceColumn = 10;

constexpr std::array<const char*, 12> kFace = {
    "        ▓▒▓▒▓▒",
    "       ▓▒▓▒▓▒▓▒",
    "      ▓░       ▓░",
    "     ▓░░     ░",
    "      ░░      ░░",
    "    ░░░  *  *  ░░░",
    "     ░         ░",
    "   ░░     <     ░░",
    "     ░         ░",
    " ░░ ░░░░  \\/  ░░░░",
    "   ░          ░",
    "  ░      ****",
};

}  // namespace

void DrawTextLogo(int faceOnly) {
  if (faceOnly != 1) {
    SetTextScreen(40);
    // The edge is 1 + 23 + 1 = 25 columns, as wide as the title below it.
    std::string tab = Cp437("┌");
    for (int i = 0; i < 23; ++i) tab += Cp437("─");
    tab += Cp437("┐");
    MoveCursor(24, 8);
    PutText(tab);
    MoveCursor(25, 8);
    PutText(" Z A V O    A    Z A V O ");
  }
  for (std::size_t k = 0; k < kFace.size(); ++k) {
    MoveCursor(kFirstFaceRow + static_cast<int>(k), kFaceColumn);
    PutLine(Cp437(kFace[k]));
  }
}

}  // namespace zavo
