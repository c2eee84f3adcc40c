#include "platform/speaker.h"

#include <cmath>

#include "platform/service.h"

namespace zavo {
namespace {
// A tone that starts this little after the previous one ended counts as following it at once,
// so the small lateness of a real wake-up does not add up over a melody.
constexpr double kFollowOnSeconds = 0.05;
}

void PlayTone(int frequency, float ticks) {
  StepBoundary();
  double duration = std::isfinite(ticks) && ticks > 0 ? ticks / kTicksPerSecond : 0.0;
  // Frequencies the speaker cannot make (below 37 Hz, above 32767 Hz) rest for the same time.
  if (frequency != 0 && (frequency < 37 || frequency > 32767)) frequency = 0;
  for (;;) {
    auto& m = machine::TheMachine();
    const double left = m.speaker.BusyUntil() - m.clock.Now();
    if (left <= 0) break;
    IdleFor(left);
    StepBoundary();
  }
  auto& m = machine::TheMachine();
  const double now = m.clock.Now();
  const double busyUntil = m.speaker.BusyUntil();
  const double start = now - busyUntil < kFollowOnSeconds ? busyUntil : now;
  m.speaker.Start(machine::Tone{start, duration, frequency});
}

}  // namespace zavo
