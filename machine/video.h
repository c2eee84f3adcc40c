// Video memory of the virtual PC: the 40/80 x 25 text screen and the 320 x 200 graphics screen.
#pragma once
#include <array>
#include <cstdint>

namespace zavo::machine {

constexpr int kRows = 25;
constexpr int kMaxColumns = 80;
constexpr int kGraphicsWidth = 320;
constexpr int kGraphicsHeight = 200;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;  // PC attribute: background << 4 | foreground
};

enum class ScreenMode { Text, Graphics };

struct Video {
  ScreenMode mode = ScreenMode::Text;
  int columns = 40;  // 40 or 80 in text mode; 40 on the graphics screen
  std::array<Cell, kRows * kMaxColumns> cells{};  // row-major, `columns` used per row
  int cursorRow = 1;     // 1..25
  int cursorColumn = 1;  // 1..columns
  bool cursorVisible = false;
  // The last column of a row was just written: the next character goes to the next row (and
  // scrolls at row 25), so a full row 25 stays put until something more is printed.
  bool wrapPending = false;
  std::uint8_t attribute = 0x07;  // for later output

  // Graphics screen: one byte per pixel, colour 0..3; colour 0 shows the background colour.
  std::array<std::uint8_t, kGraphicsWidth * kGraphicsHeight> pixels{};
  int graphicsBackground = 0;  // PC colour 0..15
  int graphicsPalette = 1;     // 1: cyan, magenta, white

  // Bumped on every change, so a face redraws only when something changed.
  std::uint64_t generation = 0;

  Cell& At(int row, int column) { return cells[(row - 1) * kMaxColumns + (column - 1)]; }
  const Cell& At(int row, int column) const { return cells[(row - 1) * kMaxColumns + (column - 1)]; }
};

}  // namespace zavo::machine
