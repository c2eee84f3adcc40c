// The delay from an FmNoteOn call to its first sample at the audio output, through the same
// path as the game (the driver, the card, the mixer, an SDL device of 128 frames). The output
// time of a sample is taken as: callback time + one device buffer (the one playing while the
// next is filled) + its place in the buffer. Without a sound card SDL's dummy driver runs
// the callbacks at the pace of a real device.
//
//   bench_fm_latency            measure
//   bench_fm_latency --scale    play a C major scale on the FM chip, then on the speaker, in
//                               real time (set ZAVO_RECORD=file.wav to record it)
//   bench_fm_latency --check f  print the pitch of each note of a recording, by autocorrelation
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "faces/audio/audio_out.h"
#include "faces/headless/headless.h"
#include "machine/machine.h"
#include "machine/sound/sound_system.h"
#include "platform/fm.h"
#include "platform/speaker.h"
#include "sound/instrument_bank.h"

namespace {

using namespace zavo;
using machine::sound::SoundSystem;

std::atomic<double> noteCall{-1.0};
std::atomic<double> firstSample{-1.0};
double bufferSeconds = 0.0;

void Callback(void* user, Uint8* stream, int length) {
  auto* sound = static_cast<SoundSystem*>(user);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int frames = length / 2;
  const double now = machine::TheMachine().clock.Now();
  sound->FillDevice(out, frames);
  if (noteCall.load() < 0 || firstSample.load() >= 0) return;
  for (int i = 0; i < frames; ++i) {
    if (std::abs(out[i]) > 50) {
      firstSample = now + bufferSeconds + static_cast<double>(i) / 48000.0;
      return;
    }
  }
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void SetUpFm() {
  FmInit(0x220);
  FmInstrumentBank bank{};
  LoadInstrumentBank(bank);
  FmSetInstrumentBank(bank);
}

int Measure() {
  headless::HeadlessHost host;
  machine::Machine& m = machine::ResetMachine(host, machine::Clock::Real());
  SoundSystem& sound = machine::sound::InstallSound(m, {});
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 && SDL_AudioInit("dummy") != 0) return 1;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 128;
  want.callback = Callback;
  want.userdata = &sound;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_AudioQuit();
    SDL_AudioInit("dummy");
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (device == 0) return 1;
  bufferSeconds = static_cast<double>(have.samples) / have.freq;
  sound.AttachDevice(bufferSeconds + 0.0015);
  SDL_PauseAudioDevice(device, 0);
  std::printf("driver %s, %d Hz, %d frames a buffer (%.2f ms)\n", SDL_GetCurrentAudioDriver(),
              have.freq, have.samples, 1000 * bufferSeconds);
  SetUpFm();
  std::vector<double> delays;
  for (int i = 0; i < 60; ++i) {
    Sleep(0.05 + 0.001 * (i % 7));  // calls at every phase of the device's buffer
    firstSample = -1.0;
    noteCall = m.clock.Now();
    FmNoteOn(0, 60 + i % 12, 255);
    Sleep(0.06);
    if (firstSample.load() >= 0) delays.push_back(firstSample.load() - noteCall.load());
    noteCall = -1.0;
    FmAllNotesOff();
  }
  SDL_CloseAudioDevice(device);
  machine::sound::RemoveSound();
  if (delays.empty()) return 1;
  std::sort(delays.begin(), delays.end());
  std::printf("FmNoteOn to output, %zu notes: min %.2f ms, median %.2f ms, max %.2f ms\n",
              delays.size(), 1000 * delays.front(), 1000 * delays[delays.size() / 2],
              1000 * delays.back());
  return 0;
}

int Scale() {
  headless::HeadlessHost host;
  machine::Machine& m = machine::ResetMachine(host, machine::Clock::Real());
  faces::StartSound(m);
  SetUpFm();
  FmProgramChange(0, 7);
  const int notes[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (int note : notes) {
    FmNoteOn(0, note, 103);
    Sleep(0.45);
    FmNoteOff(0, note, 0);
    Sleep(0.05);
  }
  FmAllNotesOff();
  Sleep(0.3);
  for (int note : notes) {
    PlayTone(static_cast<int>(std::lround(440.0 * std::exp2((note - 69) / 12.0))), 0.45f * 18.2f);
    PlayTone(0, 0.05f * 18.2f);
  }
  PlayTone(0, 0.3f * 18.2f);
  PlayTone(0, 0.01f);
  faces::StopSound();
  return 0;
}

// Pitch of each half second of a mono 16-bit WAV, by normalised autocorrelation.
int Check(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44) return 1;
  int rate = 0;
  std::memcpy(&rate, &bytes[24], 4);
  std::vector<double> s((bytes.size() - 44) / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::int16_t v;
    std::memcpy(&v, &bytes[44 + 2 * i], 2);
    s[i] = v;
  }
  const int window = rate / 4;
  for (std::size_t at = 0; at + window + rate / 40 < s.size(); at += rate / 2) {
    const std::size_t from = at + rate / 10;  // skip the attack
    double energy = 0;
    for (int i = 0; i < window; ++i) energy += s[from + i] * s[from + i];
    if (energy / window < 100.0) {
      std::printf("%6.2f s  silence\n", static_cast<double>(at) / rate);
      continue;
    }
    std::vector<double> r(static_cast<std::size_t>(rate / 40 + 2));
    double best = 0;
    for (int lag = rate / 2000; lag <= rate / 40 + 1; ++lag) {
      double xy = 0, xx = 0, yy = 0;
      for (int i = 0; i < window; ++i) {
        xy += s[from + i] * s[from + i + lag];
        xx += s[from + i] * s[from + i];
        yy += s[from + i + lag] * s[from + i + lag];
      }
      r[lag] = xy / std::sqrt(xx * yy + 1e-9);
      if (lag <= rate / 40) best = std::max(best, r[lag]);
    }
    for (int lag = rate / 2000 + 1; lag <= rate / 40; ++lag) {
      if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
        const double d = r[lag - 1] - 2 * r[lag] + r[lag + 1];
        const double f = rate / (lag + (d != 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / d : 0));
        std::printf("%6.2f s  %7.2f Hz  (MIDI %.2f)\n", static_cast<double>(at) / rate, f,
                    69 + 12 * std::log2(f / 440.0));
        break;
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--scale") return Scale();
  if (argc > 2 && std::string(argv[1]) == "--check") return Check(argv[2]);
  return Measure();
}
