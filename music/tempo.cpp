/*
 * Steps the two playback speeds, which run opposite ways: faster raises the speaker divisor but
 * shortens the FM tick.
 */
#include "music/tempo.h"

#include <algorithm>

namespace zavo {

int SpeakerTempoFaster(int speakerTempoDivisor) {
  return std::min(speakerTempoDivisor + 1, kFastestSpeakerTempo);
}

int SpeakerTempoSlower(int speakerTempoDivisor) {
  return std::max(speakerTempoDivisor - 1, kSlowestSpeakerTempo);
}

float FmTempoFaster(float fmTickSeconds) {
  // From 0.1 the tick goes to 0.07, 0.04 and 0.01, then -0.02 is held at 0.001; one step slower
  // from there gives 0.031, not 0.01.
  const float tick = fmTickSeconds - kFmTickStep;
  return tick < kShortestFmTick ? kShortestFmTick : tick;
}

float FmTempoSlower(float fmTickSeconds) {
  const float tick = fmTickSeconds + kFmTickStep;
  return tick > kLongestFmTick ? kLongestFmTick : tick;
}

}  // namespace zavo
