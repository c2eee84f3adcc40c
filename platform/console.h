// Text screen services. Every text is code page 437 bytes.
#pragma once
#include <string>
#include <string_view>

namespace zavo {

void SetTextScreen(int columns);  // 40 or 80; the screen already set keeps its contents
void SetColours(int foreground, int background);  // text: PC colours; graphics: (background, palette)
void ClearScreen();                               // to the background colour, cursor to 1,1
void MoveCursor(int row, int column);             // both from 1
void PutText(std::string_view text);              // at the cursor; wraps, scrolls on row 25 line end
void PutLine(std::string_view text);              // PutText, then column 1 of the next row
void PutNumber(float value);                      // sign place, up to 7 significant digits, one space
void PutFormatted(std::string_view format, float value);  // "##.##" or "##.###"
int ReadScreenCell(int row, int column);          // code of the character shown there
void ShowCursor(bool visible);

// The texts PutNumber and PutFormatted print, for callers that need them as strings.
std::string FormatNumber(float value);
std::string FormatFixed(std::string_view format, float value);

}  // namespace zavo
