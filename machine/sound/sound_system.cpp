/*
 * Joins the card, the speaker, the mixer and the recorder into one sound path. Register writes and
 * tones arrive through callbacks: in Virtual mode the samples up to an event's time are rendered
 * before it is posted to the mixer, while in Device mode it is only posted and the audio thread
 * renders. Rendered samples go to an open recorder, and in Virtual mode also to the capture buffer
 * when asked. One installed instance is held for the process, and an exit handler completes its
 * recording.
 */
#include "machine/sound/sound_system.h"

#include <cmath>
#include <cstdlib>

#include "machine/machine.h"

namespace zavo::machine::sound {
namespace {

std::unique_ptr<SoundSystem>& Installed() {
  // Never destroyed by the exit handlers of static objects: the launcher's own exit handler,
  // which stops the sound and completes the recording, may run after them.
  static auto* installed = new std::unique_ptr<SoundSystem>();
  return *installed;
}

std::unique_ptr<OplChip> MakeChip(const std::string& requested, int rate) {
  return MakeOplChip(ChooseOplCore(requested), rate);
}

void FinishAtExit() {
  if (SoundSystem* sound = TheSound()) sound->FinishRecording();
}

}  // namespace

// An empty request counts as known, since it asks for the default; an unrecognised name gets the
// same default but sets `known` to false.
std::string ChooseOplCore(const std::string& requested, bool* known) {
  for (std::string_view name : kOplCores) {
    if (requested == name) {
      if (known) *known = true;
      return requested;
    }
  }
  if (known) *known = requested.empty();
  return std::string(kOplCores[0]);
}

// With a real clock the mode starts as Silent, so events are dropped until AttachDevice changes
// it.
SoundSystem::SoundSystem(Machine& machine, const SoundConfig& config)
    : machine_(machine),
      clock_(machine.clock),
      mode_(config.forceSilent ? RenderMode::Silent
            : machine.clock.IsVirtual() ? RenderMode::Virtual
                                        : RenderMode::Silent),
      mixer_(MakeChip(config.oplCore, config.sampleRate), config.sampleRate, machine.clock.Now()),
      card_(machine.clock,
            [this](const OplWrite& write) {
              // Rendering first means the write changes only samples from its own time on.
              if (mode_ == RenderMode::Virtual) RenderUntil(write.time);
              if (mode_ != RenderMode::Silent) mixer_.Post(write);
            }),
      capture_(config.capture),
      captureStart_(machine.clock.Now()) {
  card_.Attach(machine.io);
  machine.speaker.onTone = [this](const Tone& tone) {
    if (mode_ == RenderMode::Virtual) RenderUntil(tone.start);
    if (mode_ != RenderMode::Silent) mixer_.Post(tone);
  };
  if (!config.recordPath.empty()) {
    recordPath_ = config.recordPath;
    // A failed open leaves the sound running without a recording; the reason stays in RecordError.
    if (!recorder_.Open(config.recordPath, config.sampleRate)) recordError_ = recorder_.Error();
  }
}

SoundSystem::~SoundSystem() {
  // machine_ is touched only while it is still the current machine. Its tone callback captures
  // `this`, so it must be cleared here.
  const bool machineAlive = &TheMachine() == &machine_;
  if (machineAlive) {
    FinishRecording();
    machine_.speaker.onTone = nullptr;
  }
  recorder_.Close();
}

void SoundSystem::AttachDevice(double latencySeconds) {
  latency_ = latencySeconds;
  mixer_.Retime(clock_.Now() - latency_);
  mode_ = RenderMode::Device;
}

void SoundSystem::FillDevice(std::int16_t* out, int frames) {
  // Keep the timeline `latency_` behind the clock: follow slow drift between the device's
  // clock and ours smoothly, and jump after a stall.
  const double target = clock_.Now() - latency_;
  const double error = mixer_.NextTime() - target;
  // A timeline 10 ms ahead is pulled back by 2% of that, 0.2 ms, per call; one more than 50 ms off
  // jumps to the target.
  if (std::fabs(error) > 0.05) mixer_.Retime(target);
  else mixer_.Retime(mixer_.NextTime() - error * 0.02);
  mixer_.Render(out, frames);
  if (recorder_.IsOpen()) recorder_.Append(out, frames);
}

void SoundSystem::RenderUntil(double time) {
  if (mode_ != RenderMode::Virtual) return;
  std::int64_t frames = mixer_.FramesUntil(time);
  constexpr int kChunk = 4096;
  scratch_.resize(kChunk);
  // 10000 frames go out as 4096, 4096 and 1808; a time already rendered leaves nothing to do.
  while (frames > 0) {
    const int now = static_cast<int>(std::min<std::int64_t>(frames, kChunk));
    mixer_.Render(scratch_.data(), now);
    Deliver(scratch_.data(), now);
    frames -= now;
  }
}

void SoundSystem::Deliver(const std::int16_t* samples, int count) {
  if (capture_) captured_.insert(captured_.end(), samples, samples + count);
  if (recorder_.IsOpen()) recorder_.Append(samples, count);
}

void SoundSystem::FinishRecording() {
  if (!recorder_.IsOpen()) return;
  // Without this, the stretch after the last event would be missing from the file.
  if (mode_ == RenderMode::Virtual) RenderUntil(machine_.clock.Now());
  recorder_.Close();
}

SoundSystem& InstallSound(Machine& machine, const SoundConfig& config) {
  // The static initialiser registers the exit handler once, however often sound is installed.
  static const bool registered = (std::atexit(FinishAtExit), true);
  static_cast<void>(registered);
  // The old system goes first: its removal detaches the ports and clears the speaker callback,
  // which would undo the new system's hooks if done later.
  RemoveSound();
  Installed() = std::make_unique<SoundSystem>(machine, config);
  return *Installed();
}

SoundSystem* TheSound() { return Installed().get(); }

void RemoveSound() {
  std::unique_ptr<SoundSystem>& installed = Installed();
  if (!installed) return;
  // The ports are released before reset destroys the card behind them.
  if (&TheMachine() == &installed->Owner()) installed->Owner().io.DetachAll();
  installed.reset();
}

}  // namespace zavo::machine::sound
