// Text printed on the graphics screen shows in its pixels and stays readable as cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/graphics.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class GraphicsTextTest : public test::HeadlessTest {
 protected:
  // How many pixels of `colour` the 8 x 8 cell at (row, column) holds.
  int CellPixels(int row, int column, int colour) {
    int count = 0;
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x)
        count += M().video.pixels[y * machine::kGraphicsWidth + x] == colour;
    return count;
  }
};

TEST_F(GraphicsTextTest, PutTextDrawsGlyphsAndKeepsTheCells) {
  ASSERT_TRUE(SetGraphicsScreen());
  FillBox(0, 0, 319, 199, 1);
  MoveCursor(2, 35);
  PutText("mAnual");
  EXPECT_EQ(ReadScreenCell(2, 35), 'm');
  EXPECT_EQ(ReadScreenCell(2, 40), 'l');
  // The glyph replaces its whole cell: text colour on the background, the box colour gone.
  EXPECT_GT(CellPixels(2, 36, 3), 0);
  EXPECT_EQ(CellPixels(2, 36, 1), 0);
  EXPECT_EQ(CellPixels(2, 36, 3) + CellPixels(2, 36, 0), 64);
  // Cells not written keep the box.
  EXPECT_EQ(CellPixels(2, 34, 1), 64);
}

TEST_F(GraphicsTextTest, ScrollingMovesThePixelsWithTheirRows) {
  ASSERT_TRUE(SetGraphicsScreen());
  MoveCursor(25, 1);
  PutText("X");
  const int before = CellPixels(25, 1, 3);
  ASSERT_GT(before, 0);
  PutLine("");  // a line end at row 25 scrolls
  EXPECT_EQ(ReadScreenCell(24, 1), 'X');
  EXPECT_EQ(CellPixels(24, 1, 3), before);
  EXPECT_EQ(CellPixels(25, 1, 3), 0);
}

TEST_F(GraphicsTextTest, ColourChangeAndClearAreSeenByTheFaces) {
  ASSERT_TRUE(SetGraphicsScreen());
  FillBox(0, 0, 10, 10, 2);
  const auto generation = M().video.generation;
  SetColours(1, 1);
  EXPECT_GT(M().video.generation, generation);
  EXPECT_EQ(M().video.graphicsBackground, 1);
  ClearScreen();
  EXPECT_TRUE(std::all_of(M().video.pixels.begin(), M().video.pixels.end(),
                          [](std::uint8_t p) { return p == 0; }));
}

}  // namespace
}  // namespace zavo
