// Speaker and FM together, rendered from time-stamped events. Events carry machine clock
// times; the mixer keeps a timeline that maps each output sample to a machine time and applies
// every register write at its own sample, so timing does not depend on buffer sizes.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "machine/sound/opl_chip.h"
#include "machine/sound/sound_blaster.h"
#include "machine/sound/speaker_wave.h"
#include "machine/speaker.h"

namespace zavo::machine::sound {

// FM and speaker shares of full scale: together below 1, so the sum never clips.
constexpr float kFmShare = 0.68f;
constexpr float kSpeakerShare = 0.25f;

class Mixer {
 public:
  Mixer(std::unique_ptr<OplChip> chip, int sampleRate, double startTime);

  // Any thread.
  void Post(const OplWrite& write);
  void Post(const Tone& tone);
  std::size_t Pending() const;

  // One rendering thread at a time. Renders `frames` samples, the first at NextTime().
  void Render(std::int16_t* out, int frames);
  double NextTime() const { return origin_ + static_cast<double>(rendered_) / rate_; }
  // Moves the timeline so that the next sample is at machine time `time`.
  void Retime(double time);
  // The first sample whose time is at or after `time`, counted from the next one.
  std::int64_t FramesUntil(double time) const;

  int SampleRate() const { return rate_; }
  std::string_view CoreName() const { return chip_->Name(); }

 private:
  std::unique_ptr<OplChip> chip_;
  SpeakerWave speaker_;
  int rate_;
  double origin_;
  std::int64_t rendered_ = 0;

  mutable std::mutex mutex_;
  std::vector<OplWrite> writes_;  // in time order
  std::vector<Tone> tones_;
  std::vector<OplWrite> due_;     // rendering thread only
  std::vector<Tone> newTones_;
  std::vector<std::int16_t> fm_;
};

}  // namespace zavo::machine::sound
