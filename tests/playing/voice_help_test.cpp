#include "playing/voice_help.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

struct Place {
  int row;
  int column;
  const char* text;
};

// What the overlay shows, as the user reads it.
const std::vector<Place> kOverlay = {
    {16, 37, "HELP"},   {17, 37, "────"},  {18, 36, "F1,F2"},    {19, 35, "F3 for"},
    {20, 35, "Voices"}, {21, 36, "1,2,3"}, {22, 33, "ESC-exit"}, {18, 1, "Press"},
    {19, 1, "keys"},    {20, 1, "z,x,c,"}, {21, 1, "v,b,n,m"},   {22, 1, "for beat"},
    {23, 1, "& rhythm"},
};

using Cells = std::array<int, 25 * 40>;

// The code the overlay puts into a cell, or -1 where it writes nothing.
int OverlayCode(int row, int column) {
  for (const Place& place : kOverlay) {
    const std::string text = Cp437(place.text);
    const int k = column - place.column;
    if (row == place.row && k >= 0 && k < static_cast<int>(text.size())) {
      return static_cast<unsigned char>(text[k]);
    }
  }
  return -1;
}

class VoiceHelpTest : public test::HeadlessTest {
 protected:
  Cells Codes() {
    Cells codes{};
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 40; ++column) codes[(row - 1) * 40 + column - 1] = Cell(row, column);
    }
    return codes;
  }

  // Every cell gets a letter, so a stray blank or a stray text shows.
  void FillScreen() {
    SetTextScreen(40);
    for (int row = 1; row <= 25; ++row) {
      std::string line;
      for (int column = 1; column <= 40; ++column) line += static_cast<char>('A' + (row * 7 + column) % 26);
      MoveCursor(row, 1);
      PutText(row == 25 ? line.substr(0, 39) : line);  // no scrolling at the last cell
    }
  }
};

TEST_F(VoiceHelpTest, WritesItsTextsThenBlanksExactlyThoseCells) {
  FillScreen();
  const Cells before = Codes();
  Cells during{};
  bool sawOverlay = false;
  // F1 is trapped to look at the screen while the overlay waits for its key.
  ArmKeyTrap(1, [&] {
    during = Codes();
    sawOverlay = true;
  });
  host.TypeKeys({FunctionKey(1), "q"});
  ShowVoiceHelp();
  const Cells after = Codes();

  ASSERT_TRUE(sawOverlay);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 40; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      const int i = (row - 1) * 40 + column - 1;
      const int overlay = OverlayCode(row, column);
      if (overlay < 0) {
        EXPECT_EQ(during[i], before[i]);
        EXPECT_EQ(after[i], before[i]);
      } else {
        EXPECT_EQ(during[i], overlay);
        EXPECT_EQ(after[i], ' ');
      }
    }
  }
}

class VoiceHelpCloseTest : public VoiceHelpTest, public ::testing::WithParamInterface<std::string> {};

// Any key closes the overlay, although it names ESC; the key goes no further.
TEST_P(VoiceHelpCloseTest, AnyKeyClosesAndIsConsumed) {
  host.TypeKeys({GetParam(), "after"});
  ShowVoiceHelp();
  EXPECT_EQ(Cell(16, 37), ' ');
  EXPECT_EQ(ReadKey(), "after");
}

INSTANTIATE_TEST_SUITE_P(Keys, VoiceHelpCloseTest,
                         ::testing::Values(std::string("\x1b"), std::string("\r"), std::string("z"),
                                           std::string("h"), kKeyRight, std::string(" ")));

}  // namespace
}  // namespace zavo
