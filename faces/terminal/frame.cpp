/*
 * Converts the machine's video memory into a grid of glyphs with two PC colours each, without
 * touching the terminal itself. ComposeFrame copies text screens cell by cell; for graphics it
 * samples the 8 x 8 pixels under each cell. Cells holding a character take ink and paper from
 * their pixel counts, while the others are split into two halves coloured by BlockColour.
 */
#include "faces/terminal/frame.h"

#include "machine/graphics.h"
#include "platform/cp437.h"

namespace zavo::terminal {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 8, kBlockHeight = 4;

// Counts of the four pixel colours inside a rectangle.
std::array<int, 4> CountColours(const machine::Video& video, int x, int y, int width, int height) {
  std::array<int, 4> counts{};
  for (int row = y; row < y + height && row < machine::kGraphicsHeight; ++row) {
    for (int column = x; column < x + width && column < machine::kGraphicsWidth; ++column) {
      // The mask keeps the index within the four counters whatever the pixel byte holds.
      ++counts[video.pixels[row * machine::kGraphicsWidth + column] & 3];
    }
  }
  return counts;
}

}  // namespace

int BlockColour(const machine::Video& video, int x, int y) {
  const auto counts = CountColours(video, x, y, kCellWidth, kBlockHeight);
  int mostDrawn = 1;
  for (int colour = 2; colour < 4; ++colour) {
    if (counts[colour] > counts[mostDrawn]) mostDrawn = colour;
  }
  const int blockSize = kCellWidth * kBlockHeight;
  // A horizontal one-pixel line covers 8 of the 32 pixels: 8 * 4 reaches 32, so it beats a
  // background of 24. Seven pixels give only 28 and lose to the other 25.
  if (counts[mostDrawn] * 4 >= blockSize || counts[mostDrawn] > counts[0]) {
    return machine::GraphicsPcColour(video, mostDrawn);
  }
  return machine::GraphicsPcColour(video, 0);
}

char32_t ScreenGlyph(std::uint8_t code) { return code == 0 ? U' ' : Cp437ToUnicode(code); }

Frame ComposeFrame(const machine::Video& video) {
  Frame frame;
  if (video.mode == machine::ScreenMode::Text) {
    frame.columns = video.columns == 80 ? 80 : 40;
    for (int row = 1; row <= machine::kRows; ++row) {
      for (int column = 1; column <= frame.columns; ++column) {
        const machine::Cell& cell = video.At(row, column);
        // The low four bits are the ink and the high four the paper: attribute 0x1E gives
        // foreground 14 on background 1.
        frame.At(row, column) = {ScreenGlyph(cell.code), static_cast<std::uint8_t>(cell.attribute & 15),
                                 static_cast<std::uint8_t>(cell.attribute >> 4)};
      }
    }
    return frame;
  }
  frame.columns = 40;
  for (int row = 1; row <= machine::kRows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const int x = (column - 1) * kCellWidth, y = (row - 1) * kCellHeight;
      const std::uint8_t code = video.At(row, column).code;
      TermCell& out = frame.At(row, column);
      if (code != ' ' && code != 0) {
        // Text on the graphics screen: the ink is the colour that differs from the cell's
        // commonest one; the commonest is the paper.
        const auto counts = CountColours(video, x, y, kCellWidth, kCellHeight);
        int paper = 0;
        for (int colour = 1; colour < 4; ++colour) {
          if (counts[colour] > counts[paper]) paper = colour;
        }
        // Used when the cell holds a single colour: the ink must still differ from the paper, or
        // the character would vanish.
        int ink = paper == 3 ? 0 : 3;
        bool found = false;
        for (int colour = 0; colour < 4; ++colour) {
          // `found` lets the first colour present replace the default ink even on a tie. With 40
          // pixels of colour 0 and 24 of colour 2, paper is 0 and ink 2.
          if (colour != paper && counts[colour] > 0 && (!found || counts[colour] > counts[ink])) {
            ink = colour;
            found = true;
          }
        }
        out = {ScreenGlyph(code), static_cast<std::uint8_t>(machine::GraphicsPcColour(video, ink)),
               static_cast<std::uint8_t>(machine::GraphicsPcColour(video, paper))};
      } else {
        const auto upper = static_cast<std::uint8_t>(BlockColour(video, x, y));
        const auto lower = static_cast<std::uint8_t>(BlockColour(video, x, y + kBlockHeight));
        // A cell of one colour is a blank: the same look, and copied text stays readable.
        out = {upper == lower ? U' ' : U'▀', upper, lower};
      }
    }
  }
  return frame;
}

}  // namespace zavo::terminal
