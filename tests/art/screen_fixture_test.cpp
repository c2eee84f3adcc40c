// Whole screens compared with the text fixtures in fixtures/ (UTF-8, one line per row).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace zavo
