/*
 * Connects the machine's sound to SDL. StartSound installs the sound system, opens a mono 16-bit
 * device and attaches it; from then on SDL's audio thread pulls samples through Callback. The
 * device and the way SDL was started are kept in file-level variables, so one output exists at a
 * time and StopSound can undo just what was started.
 */
#include "faces/audio/audio_out.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "faces/launch.h"
#include "machine/machine.h"
#include "machine/sound/sound_system.h"

namespace zavo::faces {
namespace {

constexpr int kRate = 48000;
constexpr int kDeviceFrames = 128;  // 2.7 ms: small enough for a key to sound at once
constexpr double kLatencyMargin = 0.0015;

// 0 means no open device, which is also what SDL returns when opening fails.
SDL_AudioDeviceID device = 0;
// How SDL's audio was started: through the subsystem, or the dummy driver directly.
enum class Started { No, Subsystem, Dummy };
Started started = Started::No;

void Callback(void* user, Uint8* stream, int length) {
  auto* sound = static_cast<machine::sound::SoundSystem*>(user);
  // The length is in bytes and a mono sample takes two, so 256 bytes are 128 frames.
  sound->FillDevice(reinterpret_cast<std::int16_t*>(stream), length / 2);
}

// ALSA writes its complaints straight to stderr, which would garble a terminal screen.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered must reach the real stderr before descriptor 2 is redirected.
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

SDL_AudioDeviceID OpenDevice(machine::sound::SoundSystem& sound, SDL_AudioSpec& have) {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceFrames;
  want.callback = Callback;
  want.userdata = &sound;
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void StartSound(machine::Machine& machine) {
  // A second start first closes the old device and completes its recording.
  StopSound();
  machine::sound::SoundConfig config;
  config.oplCore = Env("ZAVO_OPL");
  config.recordPath = Env("ZAVO_RECORD");
  config.sampleRate = kRate;
  bool known = true;
  machine::sound::ChooseOplCore(config.oplCore, &known);
  if (!known) {
    DeferMessage("ZAVO_OPL=" + config.oplCore +
                 " is not an FM core of this build (mame, nuked, woody); mame played instead.");
  }
  machine::sound::SoundSystem& sound = machine::sound::InstallSound(machine, config);
  if (!sound.RecordError().empty()) {
    DeferMessage("Could not record to " + sound.RecordPath() + ": " + sound.RecordError());
  }

  SDL_AudioSpec have{};
  bool noDevice = false;
  {
    QuietStderr quiet;  // nothing may be printed in here: it would vanish
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      started = Started::Subsystem;
      device = OpenDevice(sound, have);
    }
    // Reached both when the subsystem fails to start and when it starts but opens no device.
    if (device == 0) {
      if (started == Started::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      started = Started::No;
      noDevice = true;
      // A recording still needs samples at the pace of the clock: SDL's dummy driver gives it.
      if (sound.Recording() && SDL_AudioInit("dummy") == 0) {
        started = Started::Dummy;
        device = OpenDevice(sound, have);
      }
    }
  }
  if (noDevice) DeferMessage("No audio device: the program played silently.");
  if (device == 0) return;
  // At 128 frames and 48000 Hz this is 2.67 ms, or 4.17 ms with the margin. SDL opens devices
  // paused, so the sound is attached before the first callback.
  const double buffer = static_cast<double>(have.samples) / (have.freq > 0 ? have.freq : kRate);
  sound.AttachDevice(buffer + kLatencyMargin);
  SDL_PauseAudioDevice(device, 0);
}

void StopSound() {
  // Closing the device ends the callbacks, which hold a plain pointer to the sound system, so it
  // must come before RemoveSound.
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  if (machine::sound::SoundSystem* sound = machine::sound::TheSound()) {
    // Both values are copied while the sound system still exists, for the message after its
    // removal.
    const bool recording = sound->Recording();
    const std::string path = sound->RecordPath();
    machine::sound::RemoveSound();
    if (recording) DeferMessage("Sound recorded to " + path + ".");
  }
  if (started == Started::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (started == Started::Dummy) SDL_AudioQuit();
  started = Started::No;
}

}  // namespace zavo::faces
