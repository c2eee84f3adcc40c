// Lines, boxes, text cells and colours drawn into the graphics screen's pixels, read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "machine/graphics.h"

namespace zavo::machine {
namespace {

constexpr int kWidth = kGraphicsWidth;

// Rows lie one after another, so (5, 2) is index 2 * 320 + 5 = 645. There is no bounds check: a
// caller must pass a point on the screen.
int PixelAt(const Video& video, int x, int y) { return video.pixels[y * kWidth + x]; }

// A fresh screen is filled with 0, so the tests draw and count colours 1 to 3.
int CountColour(const Video& video, int colour) {
  return static_cast<int>(std::count(video.pixels.begin(), video.pixels.end(), colour));
}

// Every pixel of `colour` lies inside the box [left..right] x [top..bottom].
bool AllInside(const Video& video, int colour, int left, int top, int right, int bottom) {
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (PixelAt(video, x, y) == colour && (x < left || x > right || y < top || y > bottom)) return false;
  return true;
}

struct LineCase {
  int x1, y1, x2, y2;
  int pixels;  // how many pixels the line sets on the screen
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

// The pixel count, the two ends and the bounding box are checked together; the count alone would
// accept a line drawn in the wrong place.
TEST_P(LineTest, SetsBothEndsAndOnlyPixelsInsideItsBox) {
  const LineCase c = GetParam();
  auto video = std::make_unique<Video>();
  DrawLinePixels(*video, c.x1, c.y1, c.x2, c.y2, 2);
  EXPECT_EQ(CountColour(*video, 2), c.pixels);
  // Ends off the screen are skipped, since PixelAt would index a wrong pixel or run outside the
  // array.
  const auto onScreen = [](int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kGraphicsHeight; };
  if (onScreen(c.x1, c.y1)) { EXPECT_EQ(PixelAt(*video, c.x1, c.y1), 2); }
  if (onScreen(c.x2, c.y2)) { EXPECT_EQ(PixelAt(*video, c.x2, c.y2), 2); }
  EXPECT_TRUE(AllInside(*video, 2, std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                        std::max(c.y1, c.y2)));
}

// An unclipped line sets max(|dx|, |dy|) + 1 pixels: from (140, 7) to (130, 40) that is 33 + 1 =
// 34. A clipped one counts only what is on the screen, so rows 250 to 150 leave 150 to 199, which
// is 50.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{0, 0, 0, 0, 1},            // a single point
                      LineCase{10, 5, 20, 5, 11},         // horizontal
                      LineCase{20, 5, 10, 5, 11},         // the same, drawn backwards
                      LineCase{7, 0, 7, 199, 200},        // a whole column
                      LineCase{0, 0, 319, 199, 320},      // the diagonal: one pixel a column
                      LineCase{140, 7, 130, 40, 34},      // the title's left arm
                      LineCase{190, 12, 210, 50, 39},     // and its right arm
                      LineCase{-10, 100, 9, 100, 10},     // starts left of the screen
                      LineCase{310, 199, 330, 199, 10},   // ends right of it
                      LineCase{-50, -50, -10, -10, 0},    // wholly off the screen
                      LineCase{100, 250, 100, 150, 50})); // starts below it

// The ends are 4,000,000,000 apart, more than a 32-bit int can hold, so the difference needs a
// wider type. Stepping through every point would also take billions of steps for the 320 that
// show.
TEST(DrawLine, FarEndsFinishAndDrawOnlyOnTheScreen) {
  auto video = std::make_unique<Video>();
  DrawLinePixels(*video, -2000000000, 100, 2000000000, 100, 3);
  EXPECT_EQ(CountColour(*video, 3), kWidth);
}

struct BoxCase {
  int x1, y1, x2, y2;
  int left, top, right, bottom;  // the pixels expected, after clipping
};

class BoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxTest, FillsExactlyTheClippedRectangle) {
  const BoxCase c = GetParam();
  auto video = std::make_unique<Video>();
  FillBoxPixels(*video, c.x1, c.y1, c.x2, c.y2, 1);
  // Both edges are included, hence the + 1: columns 5 to 315 and rows 190 to 199 give 311 * 10 =
  // 3110. An equal count with nothing outside the rectangle means no pixel inside it was missed.
  EXPECT_EQ(CountColour(*video, 1), (c.right - c.left + 1) * (c.bottom - c.top + 1));
  EXPECT_TRUE(AllInside(*video, 1, c.left, c.top, c.right, c.bottom));
}

// The second case swaps the corners of the first and must fill the same pixels. The last two are
// cut at the screen edges, to 11 * 6 = 66 and 20 * 20 = 400 pixels.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxTest,
                         ::testing::Values(BoxCase{5, 190, 315, 199, 5, 190, 315, 199},
                                           BoxCase{315, 199, 5, 190, 5, 190, 315, 199},
                                           BoxCase{3, 3, 3, 3, 3, 3, 3, 3},
                                           BoxCase{-20, -20, 10, 5, 0, 0, 10, 5},
                                           BoxCase{300, 180, 900, 900, 300, 180, 319, 199}));

TEST(FillBox, WhollyOffTheScreenDrawsNothing) {
  auto video = std::make_unique<Video>();
  FillBoxPixels(*video, 400, 10, 500, 20, 3);
  // Ends at row -1, directly above the screen, so clamping both edges to 0 without a test for an
  // empty box would draw a line along row 0.
  FillBoxPixels(*video, 10, -30, 20, -1, 3);
  EXPECT_EQ(CountColour(*video, 3), 0);
}

TEST(GraphicsText, CellIsDrawnWithItsGlyphInColourThree) {
  auto video = std::make_unique<Video>();
  EnterGraphicsMode(*video);
  FillBoxPixels(*video, 0, 0, kWidth - 1, kGraphicsHeight - 1, 1);  // the cell must cover it all
  // Rows and columns count from 1. The first two cells are opposite corners of the screen: (25,
  // 40) starts at pixel (312, 192) and ends at (319, 199).
  for (const auto& [row, column] : {std::pair{1, 1}, std::pair{25, 40}, std::pair{13, 9}}) {
    video->At(row, column).code = 'A';
    DrawGlyphCell(*video, row, column);
    // One byte per pixel row with the leftmost pixel in the top bit, so 0x80 >> dx picks column
    // dx.
    const std::uint8_t* glyph = Glyph8x8('A');
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx)
        ASSERT_EQ(PixelAt(*video, (column - 1) * 8 + dx, (row - 1) * 8 + dy), (glyph[dy] & (0x80 >> dx)) ? 3 : 0)
            << "row " << row << " column " << column << " pixel " << dx << "," << dy;
  }
}

TEST(GraphicsText, CellsOutsideTheScreenAreIgnored) {
  auto video = std::make_unique<Video>();
  EnterGraphicsMode(*video);
  const auto before = video->pixels;
  // Row 0, row 26, column 41 and column 0 are each one step past an edge.
  for (const auto& [row, column] : {std::pair{0, 1}, std::pair{26, 1}, std::pair{1, 41}, std::pair{1, 0}})
    DrawGlyphCell(*video, row, column);
  EXPECT_EQ(video->pixels, before);
}

TEST(GraphicsText, GlyphsOfTheBoxAndBlockCharactersAreThere) {
  // Codes the pictures and frames use must not come out blank.
  for (int code : {65, 176, 177, 178, 179, 191, 192, 196, 217, 218, 219, 220, 221, 222, 223}) {
    const std::uint8_t* glyph = Glyph8x8(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(std::any_of(glyph, glyph + 8, [](std::uint8_t row) { return row != 0; })) << code;
  }
  // The solid block must fill all 64 pixels, or neighbouring blocks would show gaps between them.
  const std::uint8_t* full = Glyph8x8(219);
  EXPECT_TRUE(std::all_of(full, full + 8, [](std::uint8_t row) { return row == 0xFF; }));
  const std::uint8_t* blank = Glyph8x8(' ');
  EXPECT_TRUE(std::all_of(blank, blank + 8, [](std::uint8_t row) { return row == 0; }));
}

TEST(GraphicsMode, EnteringClearsOnceAndKeepsTheScreenWhenAlreadySet) {
  auto video = std::make_unique<Video>();
  video->At(3, 3).code = 'x';
  EnterGraphicsMode(*video);
  EXPECT_EQ(video->mode, ScreenMode::Graphics);
  EXPECT_EQ(video->columns, 40);
  EXPECT_EQ(video->At(3, 3).code, ' ');
  FillBoxPixels(*video, 0, 0, 9, 9, 2);
  // The second call must leave both the pixels and this counter alone, so entering a mode that is
  // already set does not count as a change of picture.
  const auto generation = video->generation;
  EnterGraphicsMode(*video);
  EXPECT_EQ(PixelAt(*video, 5, 5), 2);
  EXPECT_EQ(video->generation, generation);
}

TEST(GraphicsColours, PaletteOneIsCyanMagentaWhiteOverTheBackground) {
  auto video = std::make_unique<Video>();
  SetGraphicsColours(*video, 1, 1);
  EXPECT_EQ(GraphicsPcColour(*video, 0), 1);
  EXPECT_EQ(GraphicsPcColour(*video, 1), 11);
  EXPECT_EQ(GraphicsPcColour(*video, 2), 13);
  EXPECT_EQ(GraphicsPcColour(*video, 3), 15);
  // 99 becomes background 15 and -4 becomes palette 0, whose first colour is 10 where palette 1
  // has 11.
  SetGraphicsColours(*video, 99, -4);  // out of range: clamped, never an index past a table
  EXPECT_EQ(GraphicsPcColour(*video, 0), 15);
  EXPECT_EQ(GraphicsPcColour(*video, 1), 10);
}

}  // namespace
}  // namespace zavo::machine
