// PC text colours on a curses terminal, and glyphs for terminals that cannot show Unicode.
#pragma once
#include <cstdint>

namespace zavo::terminal {

// The curses colour number showing PC colour `pc` (0..15): the PC counts blue, green, red as
// bits 0, 1, 2, curses the other way round; the bright ones are 8 higher in both.
int CursesColour(int pc);

// The colour pair for a PC foreground and background (0..15 each): background * 16 + foreground,
// so all 256 fit the pairs 0..255 that every 16-colour terminal has. Pair 0 cannot be set (it is
// the terminal's default), so black on black, which shows nothing but black, is drawn instead as
// a blank in pair BlackOnBlackStandIn().
int ColourPair(int foreground, int background);
int BlackOnBlackStandIn();

// Terminals with fewer than 16 colours: whether to show a cell in reverse video (dark ink on a
// light or coloured background, as menu bars are drawn).
bool MonochromeReverse(int foreground, int background);

// A plain ASCII stand-in for a glyph when the terminal's character set is not UTF-8.
char AsciiStandIn(char32_t glyph);

}  // namespace zavo::terminal
