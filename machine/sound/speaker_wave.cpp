#include "machine/sound/speaker_wave.h"

#include <algorithm>
#include <cmath>

namespace zavo::machine::sound {
namespace {

constexpr double kJoinGap = 0.004;       // seconds between tones that still count as one note
constexpr double kRampSeconds = 0.001;   // fade in and out
constexpr int kLowest = 37;
constexpr int kSilent = 32767;

// Polynomial band-limited step: takes the corner off each edge, so high notes don't alias.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

void SpeakerWave::Add(const Tone& tone) {
  Span span{tone.start, tone.start + tone.duration, tone.frequency};
  Span* previous = !pending_.empty() ? &pending_.back() : (current_ ? &now_ : nullptr);
  if (previous && span.start - previous->end <= kJoinGap) previous->end = span.start;
  pending_.push_back(span);
}

float SpeakerWave::Next(double time) {
  while (!pending_.empty() && pending_.front().start <= time) {
    now_ = pending_.front();
    pending_.pop_front();
    current_ = true;
  }
  if (current_ && time >= now_.end) current_ = false;
  const int f = current_ ? now_.frequency : 0;
  // Inaudible or silent: a pause (anything above about 20 kHz cannot be heard anyway).
  const bool sounding = f >= kLowest && f != kSilent && f < rate_ / 2 && f <= 20000;
  const float step = static_cast<float>(1.0 / (kRampSeconds * rate_));
  if (sounding) level_ = std::min(1.0f, level_ + step);
  else level_ = std::max(0.0f, level_ - step);
  if (level_ == 0.0f) {
    phase_ = 0.0;
    return 0.0f;
  }
  // Between tones, while fading out, keep the last audible pitch.
  const double dt = (sounding ? f : heldFrequency_) / static_cast<double>(rate_);
  if (sounding) heldFrequency_ = f;
  double value = phase_ < 0.5 ? 1.0 : -1.0;
  value += Blep(phase_, dt);
  value -= Blep(std::fmod(phase_ + 0.5, 1.0), dt);
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(value) * level_;
}

}  // namespace zavo::machine::sound
