/*
 * Exercises the text-screen functions on a local Video, which holds the cells, the cursor, the
 * mode and the current attribute. Rows and columns count from 1. The central rule is the delayed
 * wrap: a character in the last column fills the row, and the move to the next row, with a scroll
 * at row 25, waits until another character or a line end arrives. The remaining tests cover
 * clearing, changes of mode, clamped cursor moves and the generation counter that goes up with
 * changes.
 */
#include "machine/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace zavo::machine {
namespace {

// Trailing blanks are cut, so a blank row compares equal to an empty string.
std::string RowText(const Video& video, int row) {
  std::string text;
  for (int column = 1; column <= video.columns; ++column) text.push_back(static_cast<char>(video.At(row, column).code));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

Video FreshText(int columns) {
  Video video;
  video.mode = ScreenMode::Graphics;  // so the first SetTextMode clears
  SetTextMode(video, columns);
  return video;
}

TEST(TextScreen, WrapsPastTheLastColumnOnlyWhenMoreFollows) {
  for (const int columns : {40, 80}) {
    SCOPED_TRACE(columns);
    Video video = FreshText(columns);
    // One column before the last, so "ab" exactly completes the row.
    MoveTextCursor(video, 2, columns - 1);
    PutCharacters(video, "ab");
    // The row is full but the cursor has not moved on yet.
    EXPECT_EQ(video.cursorRow, 2);
    EXPECT_EQ(RowText(video, 3), "");
    // This character carries out the pending wrap: it lands in column 1 of row 3 and leaves the
    // cursor in column 2.
    PutCharacters(video, "c");
    EXPECT_EQ(video.At(2, columns - 1).code, 'a');
    EXPECT_EQ(video.At(2, columns).code, 'b');
    EXPECT_EQ(RowText(video, 3), "c");
    EXPECT_EQ(video.cursorRow, 3);
    EXPECT_EQ(video.cursorColumn, 2);
  }
}

TEST(TextScreen, FullRowThenLineEndGoesOneRowDown) {
  Video video = FreshText(40);
  MoveTextCursor(video, 5, 1);
  PutCharacters(video, std::string(40, 'x'));
  // The line end takes the place of the pending wrap. Doing both would put the cursor on row 7 and
  // leave a blank line.
  LineEnd(video);
  EXPECT_EQ(video.cursorRow, 6);
  EXPECT_EQ(video.cursorColumn, 1);
}

TEST(TextScreen, Row25FilledWithoutLineEndDoesNotScroll) {
  Video video = FreshText(40);
  MoveTextCursor(video, 1, 1);
  PutCharacters(video, "top");
  MoveTextCursor(video, 25, 1);
  // Filling the bottom row leaves a wrap pending; an immediate one would scroll "top" off the
  // screen.
  PutCharacters(video, std::string(40, '-'));
  EXPECT_EQ(RowText(video, 1), "top");
  EXPECT_EQ(RowText(video, 25), std::string(40, '-'));
}

TEST(TextScreen, LineEndOnRow25ScrollsWithTheCurrentBackground) {
  Video video = FreshText(40);
  MoveTextCursor(video, 1, 1);
  PutCharacters(video, "first");
  MoveTextCursor(video, 2, 1);
  PutCharacters(video, "second");
  MoveTextCursor(video, 25, 1);
  PutCharacters(video, "last");
  // Set after the text is written, so finding 0x1F in the new bottom row shows that the scroll
  // uses the attribute of that moment.
  video.attribute = 0x1F;
  LineEnd(video);
  EXPECT_EQ(RowText(video, 1), "second");
  EXPECT_EQ(RowText(video, 24), "last");
  EXPECT_EQ(RowText(video, 25), "");
  EXPECT_EQ(video.At(25, 1).attribute, 0x1F);
  EXPECT_EQ(video.cursorRow, 25);
  EXPECT_EQ(video.cursorColumn, 1);
}

TEST(TextScreen, WrapOnRow25Scrolls) {
  Video video = FreshText(40);
  MoveTextCursor(video, 1, 1);
  PutCharacters(video, "gone");
  MoveTextCursor(video, 25, 39);
  // "ab" fills columns 39 and 40, then 'c' scrolls the screen before it is stored. That moves 'b'
  // up to row 24 and leaves 'c' alone on row 25.
  PutCharacters(video, "abc");
  EXPECT_EQ(RowText(video, 1), "");
  EXPECT_EQ(video.At(24, 40).code, 'b');
  EXPECT_EQ(RowText(video, 25), "c");
}

TEST(TextScreen, ClearFillsWithTheAttributeAndHomesTheCursor) {
  Video video = FreshText(40);
  PutCharacters(video, "text");
  video.attribute = 0x4F;
  ClearText(video);
  // Column 80 lies beyond the 40 visible ones: clearing has to reach cells outside the current
  // width as well.
  for (const auto& [row, column] : {std::pair{1, 1}, {13, 20}, {25, 40}, {25, 80}}) {
    EXPECT_EQ(video.At(row, column).code, ' ');
    EXPECT_EQ(video.At(row, column).attribute, 0x4F);
  }
  EXPECT_EQ(video.cursorRow, 1);
  EXPECT_EQ(video.cursorColumn, 1);
}

TEST(TextScreen, SameModeKeepsContentsOtherWidthClears) {
  Video video = FreshText(40);
  PutCharacters(video, "keep");
  SetTextMode(video, 40);
  EXPECT_EQ(RowText(video, 1), "keep");
  SetTextMode(video, 80);
  EXPECT_EQ(video.columns, 80);
  EXPECT_EQ(RowText(video, 1), "");
  // A width other than 40 or 80 falls back to 40.
  SetTextMode(video, 55);  // not a PC text width
  EXPECT_EQ(video.columns, 40);
}

TEST(TextScreen, CursorMovesAreClampedToTheScreen) {
  Video video = FreshText(40);
  MoveTextCursor(video, 0, 0);
  EXPECT_EQ(video.cursorRow, 1);
  EXPECT_EQ(video.cursorColumn, 1);
  MoveTextCursor(video, 99, 99);
  EXPECT_EQ(video.cursorRow, 25);
  EXPECT_EQ(video.cursorColumn, 40);
  // The clamped position must be a real cell that can still be written, without a scroll.
  PutCharacters(video, "z");
  EXPECT_EQ(video.At(25, 40).code, 'z');
}

TEST(TextScreen, EveryChangeMovesTheGeneration) {
  Video video = FreshText(40);
  // Read after FreshText, whose own changes may already have moved the counter. The checks ask for
  // growth and not for a step of one, so an operation may count several changes.
  auto before = video.generation;
  PutCharacter(video, 'a');
  EXPECT_GT(video.generation, before);
  before = video.generation;
  LineEnd(video);
  EXPECT_GT(video.generation, before);
  before = video.generation;
  ClearText(video);
  EXPECT_GT(video.generation, before);
}

}  // namespace
}  // namespace zavo::machine
