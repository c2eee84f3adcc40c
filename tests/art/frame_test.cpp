// DrawFrame: where its box lands, its erase form and its colours.
#include <gtest/gtest.h>

#include <string>

#include "art/frame.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class FrameTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetTextScreen(40);
    FillWithDots();
  }
  // A screen full of dots shows exactly which cells a frame touched.
  void FillWithDots() {
    for (int row = 1; row <= 25; ++row) {
      MoveCursor(row, 1);
      // Row 25 gets 39 dots, so the text stops short of the screen's last cell.
      PutText(std::string(row == 25 ? 39 : 40, '.'));
    }
  }
  // Cells hold one byte per character, while the expected strings are UTF-8. The length therefore
  // counts screen cells, not bytes of the result.
  std::string Text(int row, int from, int length) {
    std::string text;
    for (int column = from; column < from + length; ++column) text += static_cast<char>(Cell(row, column));
    return test::Utf8(text);
  }
};

// The column and row name the top left corner. Width and height count only the inside, so the box
// covers width + 2 columns and height + 2 rows.
struct FrameCase {
  const char* name;
  int column, row, width, height;
  std::vector<std::pair<int, std::string>> rows;  // row, text from column - 1 to column + width + 2
};

class FrameShapeTest : public FrameTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameShapeTest, DrawsTheBoxAndTouchesNothingElse) {
  const FrameCase& c = GetParam();
  DrawFrame(c.column, c.row, c.width, c.height, 0, 15, 1);
  for (const auto& [row, text] : c.rows) {
    // The compared strip takes one cell on either side of the box, clipped to the screen. Column
    // 10 with width 3 gives columns 9 to 15, 7 cells; column 1 with width 38 gives columns 1 to
    // 40, with no margin left.
    const int from = std::max(1, c.column - 1);
    const int length = std::min(40, c.column + c.width + 2) - from + 1;
    EXPECT_EQ(Text(row, from, length), text) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FrameShapeTest,
    ::testing::Values(
        // Width 0: the corners touch and the sides stand in neighbouring columns.
        FrameCase{"WidthZero", 5, 3, 0, 2,
                  {{2, "...."}, {3, ".┌┐."}, {4, ".││."}, {5, ".││."}, {6, ".└┘."}, {7, "...."}}},
        FrameCase{"Small", 10, 10, 3, 1, {{9, "......."}, {10, ".┌───┐."}, {11, ".│   │."},
                                           {12, ".└───┘."}, {13, "......."}}},
        // The menu's title box: rows 4 to 6, all 40 columns.
        FrameCase{"MenuTitleBox", 1, 4, 38, 1,
                  {{3, std::string(40, '.')},
                   {4, "┌──────────────────────────────────────┐"},
                   {5, "│                                      │"},
                   {6, "└──────────────────────────────────────┘"},
                   {7, std::string(40, '.')}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Colour flag 0 with foreground 0 selects erasing. Width 2 and height 1 at column 5, row 3 blank
// columns 5 to 8 of rows 3 to 5, borders included, so the dots at columns 4 and 9 must survive.
// Attribute 0x4E is background 4 with foreground 14.
TEST_F(FrameTest, EraseFormBlanksTheWholeBoxWithoutColours) {
  SetColours(14, 4);
  DrawFrame(5, 3, 2, 1, 0, 0, 1);
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(Text(row, 4, 6), ".    .") << "row " << row;
  EXPECT_EQ(Text(6, 4, 6), "......");
  EXPECT_EQ(Attr(4, 6), 0x4E);  // the colours in force, not the frame's
}

// With colour flag 1, foreground 0 no longer means blanks: the line characters are really written,
// in attribute 0x10, foreground 0 on background 1. The inside cell at row 4, column 6 must carry
// the same colours.
TEST_F(FrameTest, ColourFlagOneSetsTheColoursFirstAndForegroundZeroStillDraws) {
  DrawFrame(5, 3, 2, 1, 1, 0, 1);  // how a colour screen erases: drawn in the background colour
  EXPECT_EQ(Text(3, 5, 4), "┌──┐");
  EXPECT_EQ(Attr(3, 5), 0x10);
  EXPECT_EQ(Attr(4, 6), 0x10);
}

TEST_F(FrameTest, WithoutColoursTheFrameKeepsTheColoursInForce) {
  SetColours(7, 0);
  DrawFrame(5, 3, 2, 1, 0, 15, 1);
  EXPECT_EQ(Text(4, 5, 4), "│  │");
  // Had the frame applied its own colours, 15 on 1, this would be 0x1F.
  EXPECT_EQ(Attr(3, 5), 0x07);
}

struct RoundingCase {
  const char* name;
  float column, row, width, height;
  int wholeColumn, wholeRow, wholeWidth, wholeHeight;  // the box it must draw
};

class FrameRoundingTest : public FrameTest, public ::testing::WithParamInterface<RoundingCase> {};

// Needs no expected picture: the fractional call must leave the same screen as the call with the
// whole numbers written out.
TEST_P(FrameRoundingTest, FractionalPlacesAreRoundedHalvesToEven) {
  const RoundingCase& c = GetParam();
  DrawFrame(c.column, c.row, c.width, c.height, 0, 15, 1);
  const std::string drawn = Screen();
  // Without fresh dots the first box would stay on the screen and mix with the second.
  FillWithDots();
  DrawFrame(static_cast<float>(c.wholeColumn), static_cast<float>(c.wholeRow),
            static_cast<float>(c.wholeWidth), static_cast<float>(c.wholeHeight), 0, 15, 1);
  EXPECT_EQ(drawn, Screen());
}

INSTANTIATE_TEST_SUITE_P(
    Places, FrameRoundingTest,
    ::testing::Values(RoundingCase{"AboveHalf", 4.6f, 2.6f, 1.6f, 0.6f, 5, 3, 2, 1},
                      RoundingCase{"BelowHalf", 4.4f, 2.4f, 1.4f, 1.4f, 4, 2, 1, 1},
                      RoundingCase{"HalvesDown", 4.5f, 2.5f, 2.5f, 0.5f, 4, 2, 2, 0},
                      RoundingCase{"HalvesUp", 5.5f, 3.5f, 1.5f, 1.5f, 6, 4, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zavo
