/*
 * Holds a count of seconds that never runs backwards and a fixed offset, the time of day at count
 * zero; the time of day is their sum, wrapped at midnight. A real clock counts with the steady
 * clock, so a system time changed later shifts neither Now nor TimeOfDay. A virtual one counts in
 * virtualNow_.
 */
#include "machine/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zavo::machine {
namespace {

using Steady = std::chrono::steady_clock;

// One process-wide origin, so every real clock made later still counts from the process start.
Steady::time_point ProcessStart() {
  static const Steady::time_point start = Steady::now();
  return start;
}

double LocalTimeOfDayNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double Wrap(double seconds) {
  double wrapped = std::fmod(seconds, kSecondsPerDay);
  if (wrapped < 0) wrapped += kSecondsPerDay;
  // A tiny negative such as -1e-20 plus 86400 rounds to 86400 itself, outside the range, so it
  // becomes 0.
  return wrapped >= kSecondsPerDay ? 0.0 : wrapped;
}

}  // namespace

Clock Clock::Real() {
  Clock clock;
  clock.virtual_ = false;
  const double sinceStart = std::chrono::duration<double>(Steady::now() - ProcessStart()).count();
  // Ten seconds after the origin, at 00:00:05, this is -5, which wraps to 86395 or 23:59:55.
  clock.startOfDay_ = Wrap(LocalTimeOfDayNow() - sinceStart);
  return clock;
}

Clock Clock::Virtual(double secondsSinceMidnight) {
  Clock clock;
  clock.virtual_ = true;
  clock.startOfDay_ = Wrap(secondsSinceMidnight);
  clock.virtualNow_ = 0.0;
  return clock;
}

double Clock::Now() const {
  if (virtual_) return virtualNow_;
  return std::chrono::duration<double>(Steady::now() - ProcessStart()).count();
}

double Clock::TimeOfDay() const { return Wrap(startOfDay_ + Now()); }

void Clock::Advance(double seconds) {
  if (virtual_ && seconds > 0) virtualNow_ += seconds;
}

}  // namespace zavo::machine
