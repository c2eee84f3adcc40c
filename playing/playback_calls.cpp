/*
 * Forwards to the two callbacks and covers empty ones: no menu means leave, no manual does
 * nothing.
 */
#include "playing/playback_calls.h"

namespace zavo {

float RunMainMenu(const PlaybackCalls& calls) {
  float leaveFlag = 0.0f;
  if (!calls.mainMenu) return 1.0f;
  calls.mainMenu(leaveFlag);
  return leaveFlag;
}

void RunShowManual(const PlaybackCalls& calls) {
  if (calls.showManual) calls.showManual();
}

}  // namespace zavo
