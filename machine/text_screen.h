// The text operations of video memory: put characters, wrap, scroll, clear.
#pragma once
#include <cstdint>
#include <string_view>

#include "machine/video.h"

namespace zavo::machine {

// The text screen with `columns` (40 or 80; anything else becomes 40). The screen already set
// keeps its contents; any other change clears it with the current attribute.
void SetTextMode(Video& video, int columns);
// Every cell to a blank in the current attribute; cursor to row 1, column 1.
void ClearText(Video& video);
// Cursor to (row, column), each clamped to the screen.
void MoveTextCursor(Video& video, int row, int column);
// One character at the cursor in the current attribute; past the last column the next
// character goes on at column 1 of the next row, scrolling at row 25.
void PutCharacter(Video& video, std::uint8_t code);
void PutCharacters(Video& video, std::string_view text);
// Column 1 of the next row; at row 25 the screen scrolls up one row.
void LineEnd(Video& video);
// Rows 2..25 move up one; row 25 becomes blanks in the current attribute.
void ScrollUp(Video& video);

}  // namespace zavo::machine
