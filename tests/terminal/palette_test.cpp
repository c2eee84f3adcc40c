#include "faces/terminal/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace zavo::terminal {
namespace {

TEST(TerminalPalette, PcColoursMapToCursesNumbers) {
  // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; +8 bright.
  constexpr std::array<int, 16> kExpected{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(CursesColour(pc), kExpected[pc]) << pc;
}

TEST(TerminalPalette, EveryColourCombinationHasItsOwnSettablePair) {
  std::set<int> seen;
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const int pair = ColourPair(foreground, background);
      EXPECT_GE(pair, 0);
      EXPECT_LT(pair, 256);
      seen.insert(pair);
      // Only black on black lands on the unsettable pair 0, and it has a stand-in.
      if (pair == 0) {
        EXPECT_TRUE(foreground == 0 && background == 0);
      }
    }
  }
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_NE(BlackOnBlackStandIn(), 0);
}

TEST(TerminalPalette, MonochromeShowsLightBarsReversed) {
  EXPECT_TRUE(MonochromeReverse(0, 7));    // black on grey: a menu bar
  EXPECT_TRUE(MonochromeReverse(1, 15));
  EXPECT_FALSE(MonochromeReverse(7, 0));   // ordinary text
  EXPECT_FALSE(MonochromeReverse(15, 1));  // white on blue reads as ordinary text
}

TEST(TerminalPalette, AsciiStandInsForLineArt) {
  EXPECT_EQ(AsciiStandIn(U'A'), 'A');
  EXPECT_EQ(AsciiStandIn(U'─'), '-');
  EXPECT_EQ(AsciiStandIn(U'║'), '|');
  EXPECT_EQ(AsciiStandIn(U'╔'), '+');
  EXPECT_EQ(AsciiStandIn(U'█'), '#');
  EXPECT_EQ(AsciiStandIn(U'é'), '?');
}

}  // namespace
}  // namespace zavo::terminal
