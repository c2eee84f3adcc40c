#pragma once

namespace zavo {

constexpr float kTicksPerSecond = 18.2f;

// Waits for the previous tone to end, starts this one and returns. 0 and 32767 are silence.
void PlayTone(int frequency, float ticks);

}  // namespace zavo
