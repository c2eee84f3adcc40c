// The face: its title forms, its per-note animation and the graphics title around it.
#include <gtest/gtest.h>

#include <string>

#include "art/animate_figure.h"
#include "art/graphics_title.h"
#include "art/pictures.h"
#include "art/text_logo.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class FigureTest : public test::HeadlessTest {
 protected:
  int Pixel(int x, int y) { return M().video.pixels[y * machine::kGraphicsWidth + x]; }
  std::string CellText(int row, int column) {
    return test::Utf8(std::string(1, static_cast<char>(Cell(row, column))));
  }
};

TEST_F(FigureTest, FaceOnlyLeavesModeColoursAndTheBottomRowsAlone) {
  SetTextScreen(80);
  SetColours(14, 4);
  MoveCursor(24, 1);
  PutText("row 24 stays");
  MoveCursor(25, 1);
  PutText("row 25 stays");
  DrawTextLogo(1);
  EXPECT_EQ(M().video.columns, 80);
  EXPECT_EQ(RowTrimmed(24), "row 24 stays");
  EXPECT_EQ(RowTrimmed(25), "row 25 stays");
  EXPECT_EQ(Attr(16, 20), 0x4E);
  EXPECT_EQ(Cell(16, 20), '\\');
  EXPECT_EQ(Cell(16, 21), '/');
}

TEST_F(FigureTest, FullTitleSetsTheFortyColumnScreen) {
  SetTextScreen(80);
  DrawTextLogo(0);
  EXPECT_EQ(M().video.columns, 40);
  EXPECT_EQ(RowTrimmed(25), "        Z A V O    A    Z A V O");
}

struct AnimationCase {
  int noteIndex;
  const char* row9;   // cell at column 26
  const char* row10;  // cell at column 26
  const char* mouth;  // row 16, columns 19 to 22
};

class AnimateTextTest : public FigureTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(AnimateTextTest, MovesTheEarAndTheMouth) {
  const AnimationCase& c = GetParam();
  SetTextScreen(40);
  ClearScreen();
  DrawTextLogo(0);
  // Marks that only an index which moves the ear overwrites.
  MoveCursor(9, 26);
  PutText("#");
  MoveCursor(10, 26);
  PutText("#");
  AnimateFigure(c.noteIndex, 0);
  EXPECT_EQ(CellText(9, 26), c.row9);
  EXPECT_EQ(CellText(10, 26), c.row10);
  std::string mouth;
  for (int column = 19; column <= 22; ++column) mouth += static_cast<char>(Cell(16, column));
  EXPECT_EQ(mouth, c.mouth);
}

INSTANTIATE_TEST_SUITE_P(Indexes, AnimateTextTest,
                         ::testing::Values(AnimationCase{4, " ", "░", " o  "},
                                           AnimationCase{5, "#", "#", " \\/ "},
                                           AnimationCase{6, "░", " ", " o  "}),
                         [](const auto& info) { return std::to_string(info.param.noteIndex); });

TEST_F(FigureTest, GraphicsAnimationSwingsTheTwoLines) {
  ASSERT_TRUE(SetGraphicsScreen());
  // Odd: the inner pair in colour 1, then the outer pair in colour 2; even: the other way round.
  AnimateFigure(1, 1);
  EXPECT_EQ(Pixel(130, 40), 2);
  EXPECT_EQ(Pixel(210, 50), 2);
  EXPECT_EQ(Pixel(145, 40), 1);
  EXPECT_EQ(Pixel(170, 50), 1);
  AnimateFigure(2, 1);
  EXPECT_EQ(Pixel(130, 40), 1);
  EXPECT_EQ(Pixel(210, 50), 1);
  EXPECT_EQ(Pixel(145, 40), 2);
  EXPECT_EQ(Pixel(170, 50), 2);
  EXPECT_EQ(M().video.cells[0].code, ' ');  // no text drawn
}

TEST_F(FigureTest, GraphicsTitleWithoutItsPictureFileStillShowsAFace) {
  ASSERT_TRUE(SetGraphicsScreen());
  DrawGraphicsTitle();
  EXPECT_EQ(Cell(16, 20), '\\');
  EXPECT_EQ(RowTrimmed(25), "         Z A V O   A   Z A V O");
  EXPECT_EQ(Pixel(10, 195), 3);   // the bar under the title
  EXPECT_EQ(Pixel(100, 195), 0);  // cut out for the name
  EXPECT_EQ(Pixel(130, 40), 1);
  EXPECT_EQ(M().video.graphicsBackground, 1);
}

TEST_F(FigureTest, GraphicsTitleShowsThePictureFromItsFile) {
  // A 4 x 2 picture: every pixel colour 2.
  WriteFile(kTitlePictureFile, std::vector<std::uint8_t>{0xFD, 0, 0, 0, 0, 6, 0, 8, 0, 2, 0, 0xAA, 0xAA});
  ASSERT_TRUE(SetGraphicsScreen());
  DrawGraphicsTitle();
  EXPECT_EQ(Pixel(1, 1), 2);
  EXPECT_EQ(Pixel(4, 2), 2);
  EXPECT_EQ(Pixel(5, 1), 0);
  EXPECT_NE(Cell(16, 20), '\\');  // no stand-in face
}

TEST_F(FigureTest, ReaderFigureEyesEndInLightBlueOnTheGivenBackground) {
  SetTextScreen(80);
  SetColours(7, 0);
  DrawFigurePicture(11, 70, 1, 1);
  EXPECT_EQ(Cell(14, 74), '*');
  EXPECT_EQ(Attr(14, 74), 0x19);  // the eyes are drawn twice, the second time in 9
  EXPECT_EQ(Attr(12, 70 + 3), 0x1F);
  EXPECT_EQ(Attr(20, 71), 0x1E);  // the coat: 14, 2, 4 in turn
  EXPECT_EQ(Attr(20, 72), 0x12);
  EXPECT_EQ(Attr(20, 73), 0x14);
  DrawFigurePicture(1, 1, 0, 1);  // without colours the colours in force stay
  EXPECT_EQ(Attr(4, 5), 0x1F);
}

}  // namespace
}  // namespace zavo
