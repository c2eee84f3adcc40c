/*
 * Runs the transpose panel with scripted keys and checks both what it shows and what it does to
 * the song. The keys are queued on the headless host before TransposeScreen is called; the call
 * reads them and returns at Esc. To look at the screen while the panel is open, the tests arm a
 * trap on F1, whose handler copies text out between two presses. Traps are disarmed at the end
 * because the handlers refer to local variables of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/transpose.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/key_legend.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class TransposeScreenTest : public test::HeadlessTest {
 protected:
  // Notes sit at indices 1 and 2, and the third record is the zero record that ends the song.
  Song TwoNotes() {
    Song song;
    song.recordCount = 3;
    song.voices[0].notes = {0, 60, 69};
    song.voices[1].notes = {0, 48, 0};
    song.speakerFrequency = {0, 262, 440};
    return song;
  }
};

// The number field shows every press, and stops at 10.
TEST_F(TransposeScreenTest, UpKeyCountsToTenAndStops) {
  std::vector<std::string> shown;
  // F1 between the presses reads the field without being a key of the panel.
  std::vector<std::string> keys;
  for (int press = 1; press <= 12; ++press) {
    keys.push_back(kKeyUp);
    keys.push_back(FunctionKey(1));
  }
  keys.push_back("\x1b");
  ArmKeyTrap(1, [&] { shown.push_back(RowTrimmed(4)); });
  host.TypeKeys(keys);
  Song song = TwoNotes();
  TransposeScreen(1, song);
  ASSERT_EQ(shown.size(), 12u);
  const char* expected[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "10", "10"};
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], std::string("    ") + expected[i]) << i;  // blanks, sign place, digits
  // Twelve presses count as ten: 60 + 10 = 70, and 440 * 2^(10/12) = 783.99, cut to 783.
  EXPECT_EQ(song.voices[0].notes[1], 70);
  EXPECT_EQ(song.speakerFrequency[2], 783);
  DisarmAllKeyTraps();
}

TEST_F(TransposeScreenTest, PanelTextsThenTheLegendComesBack) {
  DrawKeyLegend();
  // The panel covers the left part of the legend, so the part from column 21 on is kept for
  // comparison.
  const std::string legendRight = Row(1).substr(20);
  std::string panel;
  ArmKeyTrap(1, [&] { panel = Screen(); });
  // Two presses down make -2. "x" and the left arrow mean nothing to the panel and must not change
  // the number.
  host.TypeKeys({kKeyDown, kKeyDown, "x", kKeyLeft, FunctionKey(1), "\x1b"});
  Song song = TwoNotes();
  TransposeScreen(0, song);
  const std::string expectedPanel[] = {"TRANSPOZE", "with keys:", "UP/DOWN", "   -2", "", "ESC-",
                                       "play"};
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < panel.size();) {
    const std::size_t end = panel.find('\n', start);
    rows.push_back(panel.substr(start, end - start));
    start = end + 1;
  }
  for (int row = 1; row <= 7; ++row) {
    std::string left = rows[row - 1].substr(0, 10);
    // In a blank row nothing is found, and npos + 1 wraps to 0, which erases the whole string as
    // wanted.
    left.erase(left.find_last_not_of(' ') + 1);
    EXPECT_EQ(left, expectedPanel[row - 1]) << "row " << row;
  }
  // Back to the legend; without the card only the frequencies moved.
  EXPECT_EQ(RowTrimmed(1).substr(0, 9), "ESC-exit ");
  EXPECT_EQ(Row(1).substr(20), legendRight);
  EXPECT_EQ(Row(2).substr(0, 10), "Transpoze ");
  EXPECT_EQ(Row(3).substr(0, 8), "<-slower");
  // Length in bytes, not columns: each line character takes three bytes in UTF-8, so 24 bytes are
  // eight of them.
  EXPECT_EQ(Row(4).substr(0, 24), "────────");
  EXPECT_EQ(RowTrimmed(6), "");
  EXPECT_EQ(RowTrimmed(7), "");
  EXPECT_EQ(song.voices[0].notes[1], 60);
  EXPECT_EQ(song.speakerFrequency[1], 233);  // 262 * 2^(-2/12) = 233.4
  DisarmAllKeyTraps();
}

TEST_F(TransposeScreenTest, EscAtOnceChangesNothing) {
  host.TypeKeys({"\x1b"});
  Song song = TwoNotes();
  // A full copy, because the call works on the song itself.
  const Song before = song;
  TransposeScreen(1, song);
  EXPECT_EQ(song.voices[0].notes, before.voices[0].notes);
  EXPECT_EQ(song.voices[1].notes, before.voices[1].notes);
  EXPECT_EQ(song.speakerFrequency, before.speakerFrequency);
}

}  // namespace
}  // namespace zavo
