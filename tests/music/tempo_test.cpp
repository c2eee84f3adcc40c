/*
 * Checks the start values and the limits of the two tempo settings, the speaker divisor and the FM
 * tick length. Faster raises the divisor but shortens the tick, so the two move in opposite
 * directions.
 */
#include "music/tempo.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

TEST(Tempo, StartValues) {
  const TempoSettings tempo;
  EXPECT_EQ(tempo.speakerTempoDivisor, 2);
  EXPECT_FLOAT_EQ(tempo.fmTickSeconds, 0.1f);
}

TEST(Tempo, SpeakerDivisorStaysBetweenOneAndTen) {
  int divisor = 2;
  // Nine steps from 2 would give 11, so the last press must have no effect.
  for (int press = 1; press <= 9; ++press) divisor = SpeakerTempoFaster(divisor);
  EXPECT_EQ(divisor, 10);
  divisor = 2;
  for (int press = 1; press <= 4; ++press) divisor = SpeakerTempoFaster(divisor);
  EXPECT_EQ(divisor, 6);
  for (int press = 1; press <= 12; ++press) divisor = SpeakerTempoSlower(divisor);
  EXPECT_EQ(divisor, 1);
}

TEST(Tempo, FmTickStaysBetweenAMillisecondAndThreeTenths) {
  float tick = 0.1f;
  // Ten steps of 0.03 would reach 0.4; the limit holds it at 0.3.
  for (int press = 1; press <= 10; ++press) tick = FmTempoSlower(tick);
  EXPECT_FLOAT_EQ(tick, 0.3f);

  tick = 0.1f;
  for (int press = 1; press <= 3; ++press) tick = FmTempoFaster(tick);
  EXPECT_NEAR(tick, 0.01f, 1e-5f);
  // A further 0.03 would take 0.01 below zero, so the tick stops at 0.001. The next step up starts
  // from there and gives 0.031.
  tick = FmTempoFaster(tick);
  EXPECT_FLOAT_EQ(tick, 0.001f);
  tick = FmTempoSlower(tick);
  EXPECT_NEAR(tick, 0.031f, 1e-6f);
}

}  // namespace
}  // namespace zavo
