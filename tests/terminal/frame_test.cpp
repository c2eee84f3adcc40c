#include "faces/terminal/frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace zavo::terminal {
namespace {

using machine::ScreenMode;
using machine::Video;

void FillPixels(Video& video, int x, int y, int width, int height, int colour) {
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      video.pixels[row * machine::kGraphicsWidth + column] = static_cast<std::uint8_t>(colour);
    }
  }
}

TEST(TerminalFrame, TextCellsKeepCodeAndBothColours) {
  Video video;
  video.columns = 80;
  video.At(1, 1) = {'A', 0x1E};   // yellow on blue
  video.At(25, 80) = {196, 0xF0};  // "─" black on bright white
  video.At(3, 5) = {0, 0x07};     // a zero byte shows as a blank
  video.At(2, 2) = {1, 0x4F};     // CP437 control codes are glyphs
  const Frame frame = ComposeFrame(video);
  EXPECT_EQ(frame.columns, 80);
  EXPECT_EQ(frame.At(1, 1), (TermCell{U'A', 14, 1}));
  EXPECT_EQ(frame.At(25, 80), (TermCell{U'─', 0, 15}));
  EXPECT_EQ(frame.At(3, 5), (TermCell{U' ', 7, 0}));
  EXPECT_EQ(frame.At(2, 2), (TermCell{U'☺', 15, 4}));
}

TEST(TerminalFrame, BlockColourKeepsThinLinesAndDropsSpecks) {
  struct Case {
    const char* what;
    int x, y, width, height, colour;  // one rectangle drawn into the 8 x 4 block at (0, 0)
    int second;                       // colour of the rest of the block
    int expected;                     // PC colour, background 4
  };
  const std::vector<Case> cases = {
      {"empty block", 0, 0, 0, 0, 0, 0, 4},
      {"one-pixel horizontal line", 0, 2, 8, 1, 3, 0, 15},
      {"one-pixel vertical line", 5, 0, 1, 4, 3, 0, 4},  // 4 of 32 pixels: too thin to keep
      {"two-pixel vertical line", 5, 0, 2, 4, 2, 0, 13},
      {"single speck", 3, 1, 1, 1, 1, 0, 4},
      {"full block", 0, 0, 8, 4, 1, 0, 11},
      {"hole in a filled block", 3, 1, 1, 1, 0, 2, 13},
      {"larger of two drawn colours", 0, 0, 8, 3, 1, 2, 11},
  };
  for (const auto& c : cases) {
    Video video;
    video.mode = ScreenMode::Graphics;
    video.graphicsBackground = 4;
    FillPixels(video, 0, 0, 8, 4, c.second);
    FillPixels(video, c.x, c.y, c.width, c.height, c.colour);
    EXPECT_EQ(BlockColour(video, 0, 0), c.expected) << c.what;
  }
}

TEST(TerminalFrame, GraphicsScreenBecomesHalfBlocksWithTextOnTop) {
  Video video;
  video.mode = ScreenMode::Graphics;
  video.columns = 40;
  video.graphicsBackground = 0;
  for (auto& cell : video.cells) cell = {' ', 0x07};
  // Cell (1, 1): upper half cyan, lower half background.
  FillPixels(video, 0, 0, 8, 4, 1);
  // Cell (25, 40): upper half background, lower half white.
  FillPixels(video, 312, 196, 8, 4, 3);
  // Cell (2, 3): the letter "A" in magenta on a white box.
  FillPixels(video, 16, 8, 8, 8, 3);
  FillPixels(video, 18, 10, 4, 5, 2);
  video.At(2, 3).code = 'A';

  const Frame frame = ComposeFrame(video);
  EXPECT_EQ(frame.columns, 40);
  EXPECT_EQ(frame.At(1, 1), (TermCell{U'▀', 11, 0}));
  EXPECT_EQ(frame.At(25, 40), (TermCell{U'▀', 0, 15}));
  EXPECT_EQ(frame.At(1, 2), (TermCell{U' ', 0, 0}));
  EXPECT_EQ(frame.At(2, 3), (TermCell{U'A', 13, 15}));
}

TEST(TerminalFrame, TextOnAPlainGraphicsCellStillShows) {
  Video video;
  video.mode = ScreenMode::Graphics;
  video.graphicsBackground = 1;
  for (auto& cell : video.cells) cell = {' ', 0x07};
  video.At(5, 5).code = '?';  // no ink in the pixels (e.g. drawn in the background colour)
  const TermCell cell = ComposeFrame(video).At(5, 5);
  EXPECT_EQ(cell.glyph, U'?');
  EXPECT_EQ(cell.background, 1);
  EXPECT_NE(cell.foreground, cell.background);
}

}  // namespace
}  // namespace zavo::terminal
