// Whole screens compared with the text fixtures in fixtures/ (UTF-8, one line per row).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "art/pictures.h"
#include "art/text_logo.h"
#include "platform/console.h"
#include "shell/key_legend.h"
#include "shell/welcome_screen.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ZAVO_SOURCE_DIR) + "/tests/art/fixtures/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScreenFixtureTest : public test::HeadlessTest {};

TEST_F(ScreenFixtureTest, WelcomeScreen) {
  DrawWelcomeScreen(0);
  EXPECT_EQ(Screen(), Fixture("welcome.txt"));
}

TEST_F(ScreenFixtureTest, CharacterTitleWithKeyLegend) {
  SetTextScreen(40);
  ClearScreen();
  DrawTextLogo(0);
  DrawKeyLegend();
  EXPECT_EQ(Screen(), Fixture("title.txt"));
}

// Where the training screen puts the archer.
TEST_F(ScreenFixtureTest, Archer) {
  SetTextScreen(40);
  ClearScreen();
  DrawArcherPicture(4, 1, 1, 0);
  EXPECT_EQ(Screen(), Fixture("archer.txt"));
}

// Where the manual reader puts its figure: the last column is reached without a wrap.
TEST_F(ScreenFixtureTest, ReaderFigure) {
  SetTextScreen(80);
  ClearScreen();
  DrawFigurePicture(11, 70, 1, 0);
  EXPECT_EQ(Screen(), Fixture("reader_figure.txt"));
}

}  // namespace
}  // namespace zavo
