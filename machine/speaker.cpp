#include "machine/speaker.h"

namespace zavo::machine {

void Speaker::Start(const Tone& tone) {
  std::function<void(const Tone&)> listener;
  {
    std::lock_guard lock(mutex_);
    // A program that plays for days must not grow without end: keep the recent half.
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
    log_.push_back(tone);
    busyUntil_ = tone.start + (tone.duration > 0 ? tone.duration : 0.0);
    listener = onTone;
  }
  // Outside the lock: the sound side may take its own locks.
  if (listener) listener(tone);
}

std::vector<Tone> Speaker::Log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void Speaker::Clear() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

}  // namespace zavo::machine
