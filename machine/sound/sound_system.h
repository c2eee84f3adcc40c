// The machine's sound: the Sound Blaster card on the ports, the speaker's square wave, the mixer
// and the recording. Install it on a machine after ResetMachine; a new machine needs a new one.
//
// Three ways to render:
// - Virtual (the headless face's virtual clock): sound is rendered on the calling thread, up to
//   the time of each new event and on RenderUntil, so tests read exact samples.
// - Device: a face's audio thread calls FillDevice against the real clock.
// - Silent: nothing is rendered (no device, no recording); the card still answers its ports.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/sound/mixer.h"
#include "machine/sound/sound_blaster.h"
#include "machine/sound/wav_recorder.h"

namespace zavo::machine {
struct Machine;
}

namespace zavo::machine::sound {

enum class RenderMode { Virtual, Device, Silent };

struct SoundConfig {
  std::string oplCore;     // one of kOplCores; empty: the default
  std::string recordPath;  // a WAV file to record to; empty: none
  bool capture = false;    // Virtual mode: keep every rendered sample for Captured()
  int sampleRate = 48000;
  // Virtual when the machine's clock is virtual, else Silent until a device is attached.
  bool forceSilent = false;
};

class SoundSystem {
 public:
  SoundSystem(Machine& machine, const SoundConfig& config);
  ~SoundSystem();  // completes the recording
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  RenderMode Mode() const { return mode_; }
  // A face's audio device starts pulling samples; `latencySeconds` is how far behind the
  // clock the rendering runs (a little more than one device buffer), so events posted a moment
  // ago still land on their own sample.
  void AttachDevice(double latencySeconds);
  // Audio thread: the next `frames` samples for the device.
  void FillDevice(std::int16_t* out, int frames);

  // Virtual mode: renders every sample up to machine time `time`.
  void RenderUntil(double time);
  const std::vector<std::int16_t>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  // Machine time of the first captured sample and of the next one to render.
  double CaptureStart() const { return captureStart_; }
  double NextSampleTime() const { return mixer_.NextTime(); }

  SoundBlaster& Card() { return card_; }
  const Mixer& MixerState() const { return mixer_; }
  int SampleRate() const { return mixer_.SampleRate(); }
  std::string_view OplCoreName() const { return mixer_.CoreName(); }

  // The recording: empty error when fine (or when none was asked for).
  bool Recording() const { return recorder_.IsOpen(); }
  const std::string& RecordError() const { return recordError_; }
  const std::string& RecordPath() const { return recordPath_; }
  // Virtual mode: renders up to the clock's time first. Then completes the file.
  void FinishRecording();

  Machine& Owner() { return machine_; }

 private:
  void Deliver(const std::int16_t* samples, int count);

  Machine& machine_;
  Clock clock_;  // a copy, readable from the audio thread
  RenderMode mode_;
  Mixer mixer_;
  SoundBlaster card_;
  WavRecorder recorder_;
  std::string recordPath_;
  std::string recordError_;
  bool capture_;
  double captureStart_ = 0.0;
  std::vector<std::int16_t> captured_;
  double latency_ = 0.01;
  std::vector<std::int16_t> scratch_;
};

// Names the core to use: `requested` when it is known, else the default. `known` says which.
std::string ChooseOplCore(const std::string& requested, bool* known = nullptr);

// Installs the sound on `machine` (replacing an earlier install): the card at 0x220 on its
// ports and the speaker's wave.
SoundSystem& InstallSound(Machine& machine, const SoundConfig& config = {});
// The installed sound, or null.
SoundSystem* TheSound();
// Removes it, completing the recording.
void RemoveSound();

}  // namespace zavo::machine::sound
