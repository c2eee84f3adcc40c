#include "machine/sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace zavo::machine::sound {
namespace {

// A device thread that stops rendering must not make the queue grow without end.
constexpr std::size_t kMaxQueued = 1 << 18;

// Above 80% of full scale the level bends softly towards full scale and never reaches it, so even
// a core whose nine voices sum beyond its range gives no hard clipping.
float Limit(float x) {
  constexpr float kFull = 32767.0f;
  constexpr float kKnee = 0.8f * kFull;
  const float size = std::fabs(x);
  if (size <= kKnee) return x;
  const float bent = kKnee + (kFull - kKnee) * std::tanh((size - kKnee) / (kFull - kKnee));
  return x < 0 ? -bent : bent;
}

}  // namespace

Mixer::Mixer(std::unique_ptr<OplChip> chip, int sampleRate, double startTime)
    : chip_(std::move(chip)), speaker_(sampleRate), rate_(sampleRate), origin_(startTime) {}

void Mixer::Post(const OplWrite& write) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writes_.size() >= kMaxQueued) return;
  // Writes arrive in clock order; a late one (clock steps) still goes in its place.
  auto at = writes_.end();
  while (at != writes_.begin() && (at - 1)->time > write.time) --at;
  writes_.insert(at, write);
}

void Mixer::Post(const Tone& tone) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (tones_.size() < kMaxQueued) tones_.push_back(tone);
}

std::size_t Mixer::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writes_.size() + tones_.size();
}

void Mixer::Retime(double time) {
  origin_ = time;
  rendered_ = 0;
}

std::int64_t Mixer::FramesUntil(double time) const {
  const double frames = (time - origin_) * rate_ - static_cast<double>(rendered_);
  return static_cast<std::int64_t>(std::ceil(frames - 1e-6));
}

void Mixer::Render(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  const double end = origin_ + static_cast<double>(rendered_ + frames) / rate_;
  due_.clear();
  newTones_.clear();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto split = writes_.begin();
    while (split != writes_.end() && split->time < end) ++split;
    due_.assign(writes_.begin(), split);
    writes_.erase(writes_.begin(), split);
    newTones_.swap(tones_);
  }
  for (const Tone& tone : newTones_) speaker_.Add(tone);

  fm_.resize(static_cast<std::size_t>(frames));
  std::size_t next = 0;
  int i = 0;
  while (i < frames) {
    while (next < due_.size() && FramesUntil(due_[next].time) <= i) {
      chip_->Write(due_[next].reg, due_[next].value);
      ++next;
    }
    int stop = frames;
    if (next < due_.size())
      stop = static_cast<int>(std::clamp<std::int64_t>(FramesUntil(due_[next].time), i + 1, frames));
    chip_->Render(fm_.data() + i, stop - i);
    i = stop;
  }
  const float fmGain = kFmShare * chip_->Gain();
  for (int k = 0; k < frames; ++k) {
    const double time = origin_ + static_cast<double>(rendered_ + k) / rate_;
    const float speaker = speaker_.Next(time) * kSpeakerShare * 32767.0f;
    const float mixed = fm_[static_cast<std::size_t>(k)] * fmGain + speaker;
    out[k] = static_cast<std::int16_t>(std::lround(std::clamp(Limit(mixed), -32767.0f, 32767.0f)));
  }
  rendered_ += frames;
}

}  // namespace zavo::machine::sound
