/*
 * Checks key reading, function key traps and line input, with keys scripted through the host and
 * time taken from the machine's clock. A trap's handler runs inside the calls that poll or wait,
 * such as ReadKey, WaitSeconds and PlayTone, and its key is not handed on as input. Tests queue
 * keys with TypeKeys, or with TypeAt for a set time, and then poll often enough for them to come
 * through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class Keyboard : public test::HeadlessTest {};

TEST_F(Keyboard, ReadKeyNeverWaitsAndPollingMovesTheClockOnlyAStep) {
  const double before = M().clock.Now();
  EXPECT_EQ(ReadKey(), "");
  EXPECT_NEAR(M().clock.Now() - before, host.pollStep, 1e-12);
}

TEST_F(Keyboard, FunctionKeyStrings) {
  // A zero byte and then a code that runs from ';' for F1 to 'D' for F10. The string is built from
  // a character list because a plain literal would end at the zero byte.
  EXPECT_EQ(FunctionKey(1), std::string({'\0', ';'}));
  EXPECT_EQ(FunctionKey(10), std::string({'\0', 'D'}));
  EXPECT_EQ(FunctionKey(0), "");
  EXPECT_EQ(FunctionKey(11), "");
}

TEST_F(Keyboard, TrappedKeyRunsItsHandlerAndNeverReachesReadKey) {
  std::vector<std::string> seen;
  int presses = 0;
  ArmKeyTrap(5, [&] { ++presses; });
  host.TypeKeys({"a", FunctionKey(5), "b", FunctionKey(6)});
  // More polls than keys, since a poll may come back empty.
  for (int i = 0; i < 20; ++i) {
    if (auto key = ReadKey(); !key.empty()) seen.push_back(key);
  }
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", FunctionKey(6)}));
}

TEST_F(Keyboard, ArmingAnArmedKeyKeepsTheFirstHandler) {
  int first = 0, second = 0;
  ArmKeyTrap(1, [&] { ++first; });
  ArmKeyTrap(1, [&] { ++second; });
  host.TypeKeys({FunctionKey(1)});
  for (int i = 0; i < 5; ++i) ReadKey();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(Keyboard, HandlersNeverNestAndKeysInsideThemGoToTheirReads) {
  std::vector<std::string> log;
  int depth = 0, deepest = 0;
  ArmKeyTrap(10, [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    log.push_back("F10 in");
    // The handler reads keys itself; F1 pressed meanwhile waits until it returns.
    for (int i = 0; i < 10; ++i) {
      if (auto key = ReadKey(); !key.empty()) log.push_back(key);
    }
    log.push_back("F10 out");
    --depth;
  });
  ArmKeyTrap(1, [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    log.push_back("F1");
    --depth;
  });
  host.TypeKeys({FunctionKey(10), FunctionKey(1), "x"});
  for (int i = 0; i < 20; ++i) {
    if (auto key = ReadKey(); !key.empty()) log.push_back("main " + key);
  }
  EXPECT_EQ(deepest, 1);
  // "x" was typed after F1 but is read inside the F10 handler, because F1 is held back until that
  // handler returns. Nothing is left for the main loop, so there is no "main" entry.
  EXPECT_EQ(log, (std::vector<std::string>{"F10 in", "x", "F10 out", "F1"}));
}

TEST_F(Keyboard, TrapsRunInsideEveryWaitingService) {
  int presses = 0;
  ArmKeyTrap(2, [&] { ++presses; });
  // Half a second falls inside the one-second wait below.
  host.TypeAt(M().clock.Now() + 0.5, FunctionKey(2));
  WaitSeconds(1.0f);
  EXPECT_EQ(presses, 1);
  host.TypeAt(M().clock.Now() + 0.1, FunctionKey(2));
  PlayTone(440, 18.2f);
  PlayTone(440, 1.0f);  // waits for the first one, running the trap meanwhile
  EXPECT_EQ(presses, 2);
}

TEST_F(Keyboard, DisarmedKeysComeThroughAsKeys) {
  int presses = 0;
  ArmKeyTrap(3, [&] { ++presses; });
  DisarmAllKeyTraps();
  host.TypeKeys({FunctionKey(3)});
  std::string got;
  for (int i = 0; i < 5 && got.empty(); ++i) got = ReadKey();
  EXPECT_EQ(got, FunctionKey(3));
  EXPECT_EQ(presses, 0);
}

TEST_F(Keyboard, ReadLineEchoesEditsAndEndsOnEnter) {
  SetTextScreen(40);
  MoveCursor(5, 1);
  // The left arrow and "\x03" are ignored. The two backspaces take "z" and "a" away, leaving "J",
  // and two more "z" make "Jzz".
  host.TypeKeys({"J", "a", "z", kKeyLeft, "\b", "\b", "z", "z", "\x03", "\r"});
  EXPECT_EQ(ReadLine("Your preference= "), "Jzz");
  EXPECT_EQ(RowTrimmed(5), "Your preference= ? Jzz");
  // Enter moved the cursor to the start of the next row, and it is hidden again after the input.
  EXPECT_EQ(M().video.cursorRow, 6);
  EXPECT_EQ(M().video.cursorColumn, 1);
  EXPECT_FALSE(M().video.cursorVisible);
}

TEST_F(Keyboard, ReadLineStaysOnItsRow) {
  SetTextScreen(40);
  MoveCursor(25, 1);
  PutText("top");
  MoveCursor(25, 1);
  // More keys than fit: 40 - 6 - 1 = 33 are taken and the other 27 dropped.
  std::vector<std::string> keys(60, "k");
  keys.push_back("\r");
  host.TypeKeys(keys);
  const std::string line = ReadLine("Name");
  // "Name? " takes 6 places; the rest of the row but the cursor's place holds the text.
  EXPECT_EQ(line, std::string(33, 'k'));
  EXPECT_EQ(RowTrimmed(24), "Name? " + std::string(33, 'k'));  // Enter ended the line on row 25
}

TEST_F(Keyboard, BackspaceOnAnEmptyLineChangesNothing) {
  SetTextScreen(40);
  host.TypeKeys({"\b", "\b", "\r"});
  EXPECT_EQ(ReadLine(""), "");
  // The backspaces must not eat into the question mark that ReadLine adds to the prompt.
  EXPECT_EQ(RowTrimmed(1), "?");
}

TEST_F(Keyboard, AScriptThatRanOutEndsAWaitingLoopWithAnError) {
  // The loop below has no end of its own; after this many seconds without scripted keys the host
  // throws, so a test cannot hang.
  host.waitLimitAfterScript = 5.0;
  EXPECT_THROW(
      {
        for (;;) ReadKey();
      },
      headless::ScriptExhausted);
}

}  // namespace
}  // namespace zavo
