/*
 * Keeps the cells, the cursor and the pending wrap consistent while text is printed, cleared or
 * scrolled. A character written in the last column only marks a wrap; the next one performs it
 * through NextRow, which scrolls from the bottom row. On the graphics screen, printing and
 * scrolling update the pixels as well.
 */
#include "machine/text_screen.h"

#include <algorithm>
#include <cstring>

#include "machine/graphics.h"

namespace zavo::machine {
namespace {

void BlankRow(Video& video, int row) {
  // Blanks all 80 cells even on a 40-column screen, so the unused half keeps no old text.
  for (int column = 1; column <= kMaxColumns; ++column) video.At(row, column) = Cell{' ', video.attribute};
}

void NextRow(Video& video) {
  video.cursorColumn = 1;
  if (video.cursorRow >= kRows) {
    ScrollUp(video);
    video.cursorRow = kRows;
  } else {
    ++video.cursorRow;
  }
}

}  // namespace

void SetTextMode(Video& video, int columns) {
  if (columns != 80) columns = 40;
  // Both must match: the graphics screen also has 40 columns, yet leaving it has to clear.
  if (video.mode == ScreenMode::Text && video.columns == columns) return;
  video.mode = ScreenMode::Text;
  video.columns = columns;
  ClearText(video);
}

void ClearText(Video& video) {
  for (int row = 1; row <= kRows; ++row) BlankRow(video, row);
  video.cursorRow = 1;
  video.cursorColumn = 1;
  video.wrapPending = false;
  ++video.generation;
}

void MoveTextCursor(Video& video, int row, int column) {
  video.cursorRow = std::clamp(row, 1, kRows);
  video.cursorColumn = std::clamp(column, 1, video.columns);
  video.wrapPending = false;
  ++video.generation;
}

void PutCharacter(Video& video, std::uint8_t code) {
  if (video.wrapPending) {
    video.wrapPending = false;
    NextRow(video);
  }
  // At() does no bounds check, and the cursor fields are public, so they are clamped before use.
  video.cursorRow = std::clamp(video.cursorRow, 1, kRows);
  video.cursorColumn = std::clamp(video.cursorColumn, 1, video.columns);
  video.At(video.cursorRow, video.cursorColumn) = Cell{code, video.attribute};
  // On the graphics screen text lives in the pixels too, as on the PC.
  if (video.mode == ScreenMode::Graphics) DrawGlyphCell(video, video.cursorRow, video.cursorColumn);
  // With 40 columns, the 40th character leaves the cursor at column 40; the 41st lands in column 1
  // of the next row.
  if (video.cursorColumn >= video.columns) {
    video.wrapPending = true;
  } else {
    ++video.cursorColumn;
  }
  ++video.generation;
}

void PutCharacters(Video& video, std::string_view text) {
  // Control codes get no special treatment: a newline byte is stored as a cell, so callers use
  // LineEnd.
  for (const char c : text) PutCharacter(video, static_cast<std::uint8_t>(c));
}

void LineEnd(Video& video) {
  // A row filled to its last column has already reached the next one.
  video.wrapPending = false;
  // With the wrap cleared, a full row followed by a line end advances one row, not two.
  NextRow(video);
  ++video.generation;
}

void ScrollUp(Video& video) {
  std::copy(video.cells.begin() + kMaxColumns, video.cells.end(), video.cells.begin());
  BlankRow(video, kRows);
  if (video.mode == ScreenMode::Graphics) {
    // The pixels move with their text rows; the new bottom row is background.
    constexpr int kRowPixels = 8 * kGraphicsWidth;
    // The ranges overlap, hence memmove; one text row is 8 x 320 = 2560 bytes.
    std::memmove(video.pixels.data(), video.pixels.data() + kRowPixels,
                 video.pixels.size() - kRowPixels);
    std::memset(video.pixels.data() + video.pixels.size() - kRowPixels, 0, kRowPixels);
  }
  ++video.generation;
}

}  // namespace zavo::machine
