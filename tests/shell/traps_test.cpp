// The function-key trap handlers of the main program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fm.h"
#include "platform/fm_log.h"
#include "platform/keyboard.h"
#include "shell/traps.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

// Gives each test a state with the card present and the FM chip set up, and an empty FM call log,
// so a test can tell from the log which calls its key press caused.
class TrapsTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, because the lines after it change the machine it prepares.
    HeadlessTest::SetUp();
    M().environment.clear();
    state.soundCardFlag = 1;
    state.fmChipSetUp = true;
    state.wrapPrograms = {0, 7, 9};
    state.timbreCounter = 6;  // where the FM set-up leaves it
    FmInit(0x220);
    // Emptied last: TimbreKeyTest demands exactly one log entry, so nothing from FmInit may
    // remain.
    ClearFmCallLog();
  }

  static int Count(FmOp op) {
    int count = 0;
    for (const FmCall& call : FmCallLog()) count += call.op == op;
    return count;
  }

  MainLoopState state;
};

struct TimbreCase {
  const char* name;
  int voice;
  int counterBefore;
  int expectedChannel;
  int expectedProgram;
};

class TimbreKeyTest : public TrapsTest, public ::testing::WithParamInterface<TimbreCase> {};

// The key's number minus one is both its channel and its index into wrapPrograms. F2 at counter 11
// would step to 12, past the last program, so it goes to wrapPrograms[1], which is 7, on channel
// 1.
TEST_P(TimbreKeyTest, StepsTheSharedCounterAndWrapsToTheKeysOwnProgram) {
  const TimbreCase& c = GetParam();
  state.timbreCounter = c.counterBefore;
  OnTimbreKey(c.voice, state);
  EXPECT_EQ(state.timbreCounter, c.expectedProgram);
  const auto log = FmCallLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].op, FmOp::ProgramChange);
  EXPECT_EQ(log[0].a, c.expectedChannel);
  EXPECT_EQ(log[0].b, c.expectedProgram);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TimbreKeyTest,
    ::testing::Values(TimbreCase{"F1Steps", 1, 6, 0, 7}, TimbreCase{"F1ReachesEleven", 1, 10, 0, 11},
                      TimbreCase{"F1WrapsToZero", 1, 11, 0, 0},
                      TimbreCase{"F2WrapsToSeven", 2, 11, 1, 7},
                      TimbreCase{"F3WrapsToNine", 3, 11, 2, 9},
                      TimbreCase{"F3Steps", 3, 0, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapsTest, SilenceKeySilencesOnEverySecondPressStartingWithTheFirst) {
  // Running totals, not counts per press: presses 1, 3 and 5 each add one, and presses 2 and 4 add
  // nothing.
  const std::vector<int> allNotesOffAfterPress = {1, 1, 2, 2, 3};
  for (std::size_t press = 0; press < allNotesOffAfterPress.size(); ++press) {
    OnSilenceKey(state);
    EXPECT_EQ(Count(FmOp::AllNotesOff), allNotesOffAfterPress[press]) << "press " << press + 1;
  }
}

TEST_F(TrapsTest, WithoutACardTheKeysChangeOnlyTheirCounters) {
  state.soundCardFlag = 0;
  OnTimbreKey(1, state);
  OnSilenceKey(state);
  // The counter still steps from 6 to 7, although no program change is sent.
  EXPECT_EQ(state.timbreCounter, 7);
  EXPECT_EQ(state.silenceToggle, 1);
  EXPECT_TRUE(FmCallLog().empty());
}

TEST_F(TrapsTest, ArmedKeysNeverReachTheKeyboardReads) {
  ArmMainTraps(state);
  host.TypeKeys({FunctionKey(1), FunctionKey(5), FunctionKey(10), "x"});
  std::vector<std::string> read;
  // Empty reads are passed over until a key arrives. A function key that slipped through its trap
  // would be read ahead of "x" and fail the comparison.
  while (read.size() < 1) {
    std::string key = ReadKey();
    if (!key.empty()) read.push_back(key);
  }
  EXPECT_EQ(read, std::vector<std::string>{"x"});
  EXPECT_EQ(state.timbreCounter, 7);
  EXPECT_EQ(state.silenceToggle, 1);
}

}  // namespace
}  // namespace zavo
