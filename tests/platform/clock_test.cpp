/*
 * Checks the program's timing and tone calls against the virtual clock and speaker log of a
 * headless machine. Waiting moves the virtual time forward, and reading the clock in a loop must
 * do so too, or polling loops would never end. Tones are judged from the log, which holds start,
 * duration and frequency. Restart sets the time of day, which lets the tests begin just before
 * midnight.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "tests/support/headless_fixture.h"

namespace zavo {
namespace {

class Clock : public test::HeadlessTest {};

TEST_F(Clock, SecondsSinceMidnightFromTheMachine) {
  // The fixture starts at noon: 12 * 3600 seconds.
  EXPECT_FLOAT_EQ(SecondsClock(), 43200.0f);
  Restart(0.0);
  EXPECT_FLOAT_EQ(SecondsClock(), 0.0f);
}

TEST_F(Clock, WaitsEndAcrossMidnight) {
  Restart(86399.5);
  const float start = SecondsClock();
  // Ends at about 0.5 on the new day. A plain difference from the start would be near -86399, so
  // the wait has to allow for the wrap.
  WaitSeconds(1.0f);
  const float now = SecondsClock();
  EXPECT_LT(now, 2.0f);  // the clock started again from 0
  EXPECT_GE(SecondsSince(start), 1.0f);
  EXPECT_LT(SecondsSince(start), 1.1f);
  // The machine's own clock shows that about one second passed, and not most of a day.
  EXPECT_LT(M().clock.Now(), 1.1);
}

TEST_F(Clock, APollingLoopOnTheClockEndsAndMovesTime) {
  Restart(86399.9);
  const float t0 = SecondsClock();
  // The loop below contains no wait, so it ends because the readings themselves move the time.
  // More than ten polls in 0.3 seconds means the steps are small.
  int polls = 0;
  while (SecondsSince(t0) < 0.3f) ++polls;
  EXPECT_GT(polls, 10);
  EXPECT_LT(M().clock.Now(), 0.5);
}

TEST_F(Clock, ZeroAndNegativeWaitsReturnAtOnce) {
  const double before = M().clock.Now();
  WaitSeconds(0.0f);
  WaitSeconds(-3.0f);
  EXPECT_DOUBLE_EQ(M().clock.Now(), before);
}

class Tones : public test::HeadlessTest {};

TEST_F(Tones, EachToneStartsWhenThePreviousEnds) {
  // Durations are in ticks of 18.2 a second, so the four tones last 1, 0.5, 0.1 and 0 seconds and
  // start at 0, 1, 1.5 and 1.6.
  PlayTone(440, 18.2f);
  PlayTone(0, 9.1f);
  PlayTone(32767, 1.82f);
  PlayTone(880, 0.0f);
  const auto log = M().speaker.Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_DOUBLE_EQ(log[0].start, 0.0);
  EXPECT_NEAR(log[0].duration, 1.0, 1e-6);
  EXPECT_NEAR(log[1].start, 1.0, 1e-6);
  EXPECT_NEAR(log[1].duration, 0.5, 1e-6);
  EXPECT_EQ(log[1].frequency, 0);
  EXPECT_NEAR(log[2].start, 1.5, 1e-6);
  EXPECT_EQ(log[2].frequency, 32767);
  EXPECT_NEAR(log[3].start, 1.6, 1e-6);
  // PlayTone returns as soon as its tone has started.
  EXPECT_NEAR(M().clock.Now(), 1.6, 0.01);
}

TEST_F(Tones, FrequenciesTheSpeakerCannotMakeRest) {
  struct Case {
    int frequency;
    int played;
  };
  // 37 is the lowest frequency played and 32767 the highest. Values outside are still logged as a
  // tone, with frequency 0, so the rest takes up its time.
  const Case cases[] = {{37, 37}, {36, 0}, {1, 0}, {-5, 0}, {32767, 32767}, {40000, 0}, {0, 0}};
  for (const auto& c : cases) {
    M().speaker.Clear();
    PlayTone(c.frequency, 1.0f);
    ASSERT_EQ(M().speaker.Log().size(), 1u);
    EXPECT_EQ(M().speaker.Log()[0].frequency, c.played) << c.frequency;
  }
}

TEST_F(Tones, NegativeTicksPlayNothingLong) {
  PlayTone(440, -4.0f);
  ASSERT_EQ(M().speaker.Log().size(), 1u);
  // The tone is logged, but its negative length is raised to 0.
  EXPECT_EQ(M().speaker.Log()[0].duration, 0.0);
}

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

class ClockLoops : public test::HeadlessTest {};

TEST_F(ClockLoops, ALoopThatPrintsBetweenClockReadsStillSeesTimePass) {
  const float t0 = SecondsClock();
  int rounds = 0;
  // The cap on the rounds makes a clock that stands still fail the test instead of hanging it.
  while (SecondsSince(t0) < 0.105f && rounds < 100000) {
    MoveCursor(1, 1);
    PutText("*");
    ++rounds;
  }
  // Fewer than 1000 rounds for 0.105 seconds means each round moves the clock by more than a tenth
  // of a millisecond on average, even with printing in between.
  EXPECT_LT(rounds, 1000);
}

}  // namespace
}  // namespace zavo
