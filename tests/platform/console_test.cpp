/*
 * Checks the console calls against the machine's video state: text cells and their attributes,
 * graphics pixels and colours, and the cursor flag. Each test draws through the console calls and
 * then looks at the result, mostly with the fixture's Cell, Attr and Row helpers, which count rows
 * and columns from 1.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/cp437.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class Console : public test::HeadlessTest {};

TEST_F(Console, ColoursApplyToLaterOutputAndClearFillsWithTheBackground) {
  SetTextScreen(40);
  PutText("a");
  SetColours(15, 1);
  PutText("b");
  EXPECT_EQ(Attr(1, 1), 0x07);
  // The background is in the high four bits and the foreground in the low four: 15 on 1 is 0x1F,
  // and 14 on 4 below is 0x4E.
  EXPECT_EQ(Attr(1, 2), 0x1F);
  SetColours(14, 4);
  ClearScreen();
  EXPECT_EQ(Cell(1, 1), ' ');
  EXPECT_EQ(Attr(1, 1), 0x4E);
  EXPECT_EQ(Attr(25, 40), 0x4E);
  PutText("c");
  // Clearing also took the cursor back to the top left corner.
  EXPECT_EQ(Cell(1, 1), 'c');
}

TEST_F(Console, ColoursOnTheGraphicsScreenAreBackgroundAndPalette) {
  M().video.mode = machine::ScreenMode::Graphics;
  const auto attribute = M().video.attribute;
  SetColours(1, 0);
  EXPECT_EQ(M().video.graphicsBackground, 1);
  EXPECT_EQ(M().video.graphicsPalette, 0);
  EXPECT_EQ(M().video.attribute, attribute);
  M().video.pixels[100] = 3;
  ClearScreen();
  EXPECT_EQ(M().video.pixels[100], 0);
}

TEST_F(Console, SettingTheSameScreenKeepsItsContents) {
  SetTextScreen(40);
  PutText("stay");
  SetTextScreen(40);
  EXPECT_EQ(RowTrimmed(1), "stay");
  SetTextScreen(80);
  EXPECT_EQ(RowTrimmed(1), "");
  EXPECT_EQ(Row(1).size(), 80u);
}

TEST_F(Console, ScreenCellsReadBackWhatIsShown) {
  SetTextScreen(40);
  MoveCursor(9, 2);
  PutText(Cp437("│ab"));
  // The line character is three bytes in UTF-8 but one screen byte, 179, so "b" lands in column 4.
  EXPECT_EQ(ReadScreenCell(9, 2), 179);
  EXPECT_EQ(ReadScreenCell(9, 4), 'b');
  EXPECT_EQ(ReadScreenCell(9, 5), ' ');
  // Outside the screen there is nothing but blanks.
  for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 41}}) {
    EXPECT_EQ(ReadScreenCell(row, column), ' ') << row << "," << column;
  }
}

TEST_F(Console, PutLineEndsTheLineAndRow25Scrolls) {
  SetTextScreen(40);
  MoveCursor(1, 1);
  PutText("top");
  MoveCursor(25, 1);
  PutText(std::string(40, '-'));  // a full bottom row, no line end: stays
  EXPECT_EQ(RowTrimmed(1), "top");
  MoveCursor(25, 1);
  PutLine("bottom");
  EXPECT_EQ(RowTrimmed(1), "");
  // "bottom" covers 6 of the 40 dashes, leaving 34, before the scroll lifts the row to 24.
  EXPECT_EQ(RowTrimmed(24), "bottom" + std::string(34, '-'));
}

TEST_F(Console, TheCursorCanBeShownAndHidden) {
  ShowCursor(true);
  EXPECT_TRUE(M().video.cursorVisible);
  ShowCursor(false);
  EXPECT_FALSE(M().video.cursorVisible);
}

}  // namespace
}  // namespace zavo
