// The machine's clock: real time for people, virtual time for tests.
#pragma once

namespace zavo::machine {

constexpr double kSecondsPerDay = 86400.0;

class Clock {
 public:
  // Real time: seconds since the process started plus the local time of day at that moment.
  static Clock Real();
  // Virtual time starting at `secondsSinceMidnight`; moves only through Advance.
  static Clock Virtual(double secondsSinceMidnight);

  bool IsVirtual() const { return virtual_; }
  // Monotonic seconds since the clock was made; never wraps. Audio and tone timing use this.
  double Now() const;
  // Seconds since midnight in [0, 86400), wrapping to 0 at midnight.
  double TimeOfDay() const;
  void Advance(double seconds);  // virtual clock only; ignored on a real clock

 private:
  bool virtual_ = true;
  double startOfDay_ = 0.0;  // time of day at Now() == 0
  double virtualNow_ = 0.0;
};

}  // namespace zavo::machine
