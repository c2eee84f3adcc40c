// The PC speaker's square wave, rendered from the tone schedule.
#pragma once
#include <deque>

#include "machine/speaker.h"

namespace zavo::machine::sound {

class SpeakerWave {
 public:
  explicit SpeakerWave(int sampleRate) : rate_(sampleRate) {}
  // Tones in the order of their start. A tone that begins within a few milliseconds of the end of
  // the one before joins it without a gap, so a note made of many short tones sounds as one.
  void Add(const Tone& tone);
  // One sample, -1..1 (with a little band-limiting overshoot), for machine time `time`.
  float Next(double time);
  bool Quiet() const { return level_ == 0.0f && !current_ && pending_.empty(); }

 private:
  struct Span {
    double start;
    double end;
    int frequency;
  };
  int rate_;
  std::deque<Span> pending_;
  bool current_ = false;
  Span now_{0, 0, 0};
  double phase_ = 0.0;   // 0..1 of a period, carried across tones: no jump at a change
  float level_ = 0.0f;   // ramps in and out over about a millisecond: no clicks
  int heldFrequency_ = 440;  // the pitch a fading tone keeps
};

}  // namespace zavo::machine::sound
