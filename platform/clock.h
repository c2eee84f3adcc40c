// The seconds-since-midnight clock and the waits built on it.
#pragma once

namespace zavo {

float SecondsClock();  // seconds since midnight, 0 again at midnight; polling it never spins
// Seconds elapsed since `start` (a SecondsClock value), correct across midnight.
float SecondsSince(float start);
// Waits until the clock has advanced by at least `seconds`, running traps meanwhile.
void WaitSeconds(float seconds);

}  // namespace zavo
