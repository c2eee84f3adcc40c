// What the terminal should show for the machine's screen: one glyph and two PC colours a cell.
#pragma once
#include <array>
#include <cstdint>

#include "machine/video.h"

namespace zavo::terminal {

struct TermCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;  // PC colours 0..15
  std::uint8_t background = 0;
  bool operator==(const TermCell&) const = default;
};

struct Frame {
  int columns = 40;
  std::array<TermCell, machine::kRows * machine::kMaxColumns> cells{};
  TermCell& At(int row, int column) { return cells[(row - 1) * machine::kMaxColumns + column - 1]; }
  const TermCell& At(int row, int column) const {
    return cells[(row - 1) * machine::kMaxColumns + column - 1];
  }
};

// The colour standing for an 8 x 4 block of graphics pixels with top-left corner (x, y): the most
// common one, except that a drawn colour covering at least a quarter of the block wins over the
// background, so that one-pixel lines stay visible.
int BlockColour(const machine::Video& video, int x, int y);

// Text screens: the cells as they are. The graphics screen: each cell a "▀" with the upper
// block's colour in front and the lower block's behind (a blank where both are the same), and
// the text written on it on top.
Frame ComposeFrame(const machine::Video& video);

// The glyph of a code page 437 code on the screen (code 0 shows as a blank).
char32_t ScreenGlyph(std::uint8_t code);

}  // namespace zavo::terminal
