#include "platform/clock.h"

#include <algorithm>

#include "platform/service.h"

namespace zavo {
namespace {
constexpr double kPollSeconds = 0.001;
}

// The clock is read at full precision (a single's resolution, well under a millisecond for most
// of the day and about 8 ms just before midnight), finer than the PC timer's 1/18.2 s tick.
float SecondsClock() {
  auto& m = machine::TheMachine();
  // Reading the clock again and again with nothing in between, or again within a poll step,
  // is a waiting loop: let the face sleep a little instead of spinning. (On the virtual clock
  // time passes only through such sleeps, so every waiting loop comes to its end.)
  const bool polling =
      m.lastCallWasClock || (m.lastClockRead >= 0 && m.clock.Now() - m.lastClockRead < kPollSeconds);
  StepBoundary();
  if (polling) IdleFor(kPollSeconds);
  auto& now = machine::TheMachine();
  const float seconds = static_cast<float>(now.clock.TimeOfDay());
  now.lastCallWasClock = true;
  now.lastClockRead = now.clock.Now();
  return seconds >= static_cast<float>(machine::kSecondsPerDay) ? 0.0f : seconds;
}

float SecondsSince(float start) {
  double elapsed = static_cast<double>(SecondsClock()) - static_cast<double>(start);
  // The clock went back to 0 at midnight since `start`.
  if (elapsed < 0) elapsed += machine::kSecondsPerDay;
  return static_cast<float>(elapsed);
}

void WaitSeconds(float seconds) {
  StepBoundary();
  auto& first = machine::TheMachine();
  const double start = first.clock.TimeOfDay();
  for (;;) {
    auto& m = machine::TheMachine();
    double elapsed = m.clock.TimeOfDay() - start;
    if (elapsed < 0) elapsed += machine::kSecondsPerDay;
    if (!(elapsed < seconds)) return;
    IdleFor(std::min(static_cast<double>(seconds) - elapsed, 0.01));
    StepBoundary();
  }
}

}  // namespace zavo
