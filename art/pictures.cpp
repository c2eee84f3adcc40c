/*
 * Prints two character pictures at a place the caller gives, string by string through PutLineAt,
 * which converts UTF-8 to code page 437. The archer is a table printed in the current colours. The
 * figure is built in layers whose later strings overwrite cells of earlier ones, so the order of
 * its calls matters.
 */
#include "art/pictures.h"

#include <array>
#include <cmath>

#include "platform/console.h"
#include "platform/cp437.h"

namespace zavo {

namespace {

constexpr std::array<const char*, 14> kArcher = {
    "   ░",
    " ▐███▌",
    "▐█████▌",
    " ░  *l ",
    " ░(  -  │)",
    "  ▄▄▄┘  │ )",
    " ▐████▄ │──>",
    " ▐████ ▀│ )",
    "  ███   │)",
    " ░▒░▒░",
    " ▒▓▒▓▒",
    "  ░ ░",
    "  ░ ░",
    "  █ █",
};

void PutLineAt(int row, int column, const char* utf8) {
  MoveCursor(row, column);
  PutLine(Cp437(utf8));
}

}  // namespace

void DrawArcherPicture(float rowValue, float columnValue, int /*colourFlag*/, int /*unused*/) {
  // To the nearest whole place, a half to the even neighbour, as DrawFrame rounds.
  const int row = static_cast<int>(std::lrint(rowValue));
  const int column = static_cast<int>(std::lrint(columnValue));
  // Rows are not padded to one width, so cells right of a short row keep what was there.
  for (std::size_t k = 0; k < kArcher.size(); ++k) {
    PutLineAt(row + static_cast<int>(k), column, kArcher[k]);
  }
}

void DrawFigurePicture(int row, int column, int colourFlag, int background) {
  // With a flag of 0 or less every layer is still printed, in the colours already set.
  const auto colour = [&](int c) {
    if (colourFlag > 0) SetColours(c, background);
  };
  const auto put = [&](int dr, int dc, const char* utf8) { PutLineAt(row + dr, column + dc, utf8); };

  colour(2);
  put(0, 0, "    ***");
  colour(15);
  put(1, 0, "   █████");
  put(2, 0, "  ██   ██");
  colour(14);
  put(3, 0, "   ▓* *▓");
  put(4, 0, "▒  ▓ . ▓ ");
  put(5, 0, " ▒   ,  ");
  put(6, 0, "  ▒     ▒");
  put(7, 0, "         ▒");
  put(8, 0, "          ▒");
  colour(12);
  put(4, 2, "▀");
  put(4, 8, "▀");
  put(5, 5, ",");
  colour(10);
  put(3, 4, "* *");
  put(6, 4, "███");
  put(7, 3, "█████");
  put(8, 2, "███████");
  colour(9);
  put(3, 4, "* *");
  // Columns 1 to 9 repeat the colours 14, 2, 4; painting by colour takes three changes a row
  // instead of nine.
  for (int dr = 9; dr <= 10; ++dr) {
    colour(14);
    for (int dc : {1, 4, 7}) put(dr, dc, "█");
    colour(2);
    for (int dc : {2, 5, 8}) put(dr, dc, "█");
    colour(4);
    for (int dc : {3, 6, 9}) put(dr, dc, "█");
  }
  colour(15);
  put(11, 0, "    ▒ ▒");
  colour(10);
  put(12, 0, "    ▀ ▀");
  colour(15);
}

}  // namespace zavo
