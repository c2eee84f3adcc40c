/*
 * Maps PC colours and glyphs to what a terminal can display, as pure functions without state.
 * Colour terminals use CursesColour and ColourPair; MonochromeReverse and AsciiStandIn serve the
 * more limited ones.
 */
#include "faces/terminal/palette.h"

#include <array>

namespace zavo::terminal {

int CursesColour(int pc) {
  // Swaps bits 0 and 2, then the bright bit is added back: PC colour 12 has base 4, which maps to
  // 1, and gives 9.
  static constexpr std::array<int, 8> kBase{0, 4, 2, 6, 1, 5, 3, 7};
  pc &= 15;
  return kBase[pc & 7] + (pc & 8);
}

int ColourPair(int foreground, int background) {
  return (background & 15) * 16 + (foreground & 15);
}

int BlackOnBlackStandIn() { return ColourPair(7, 0); }

bool MonochromeReverse(int foreground, int background) {
  // Light grey and white backgrounds, and any coloured background under black ink.
  background &= 15;
  foreground &= 15;
  if (background == 0) return false;
  if (foreground == 0) return true;
  // Grey or white ink on a light background is not reversed.
  return (background == 7 || background == 15) && foreground != 15 && foreground != 7;
}

char AsciiStandIn(char32_t glyph) {
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<char>(glyph);
  if (glyph >= 0x2500 && glyph <= 0x257F) {  // box drawing
    switch (glyph) {
      case U'─': case U'═': return '-';
      case U'│': case U'║': return '|';
      // Corners, tees and crossings, single or double, all become a plus.
      default: return '+';
    }
  }
  switch (glyph) {
    case U'░': return '.';
    case U'▒': return ':';
    case U'▓': case U'█': case U'▀': case U'▄': case U'▌': case U'▐': case U'■': return '#';
    case U'·': case U'∙': return '.';
    case U'►': case U'→': return '>';
    case U'◄': case U'←': return '<';
    case U'▲': case U'↑': return '^';
    case U'▼': case U'↓': return 'v';
    case U'♪': case U'♫': return 'd';
    case U'☺': case U'☻': return 'o';
    case U'\u00A0': return ' ';
    default: return '?';
  }
}

}  // namespace zavo::terminal
