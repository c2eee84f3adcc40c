// A headless machine on the virtual clock with the sound installed, and signal measurements.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "faces/headless/headless.h"
#include "machine/machine.h"
#include "machine/sound/sound_system.h"

namespace zavo::test {

// The fixture holds borrowed pointers to what ResetMachine and InstallSound return, and each
// Install overwrites both. Fetch M() and Sound() again after a second Install instead of keeping
// references across it.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Install({}); }
  void TearDown() override { machine::sound::RemoveSound(); }

  // SetUp calls this with a default config, and a test can call it again with its own. RemoveSound
  // runs before the machine is reset, so the old sound is taken down while its machine still
  // stands.
  void Install(machine::sound::SoundConfig config) {
    machine::sound::RemoveSound();
    machine_ = &machine::ResetMachine(host_, machine::Clock::Virtual(12 * 3600.0));
    machine_->environment.clear();
    // Forced on whatever the caller passed, because Samples reads what was captured.
    config.capture = true;
    sound_ = &machine::sound::InstallSound(*machine_, config);
  }
  machine::Machine& M() { return *machine_; }
  machine::sound::SoundSystem& Sound() { return *sound_; }
  double Now() { return machine_->clock.Now(); }
  void Advance(double seconds) { machine_->clock.Advance(seconds); }
  // The captured samples between two machine times (rendering up to the later one first).
  std::vector<std::int16_t> Samples(double from, double to) {
    // Rendering has to precede the size check below, or the range would be cut at whatever had
    // been rendered so far.
    sound_->RenderUntil(to);
    const auto& all = sound_->Captured();
    const double rate = sound_->SampleRate();
    auto first = static_cast<std::size_t>(std::llround((from - sound_->CaptureStart()) * rate));
    auto last = static_cast<std::size_t>(std::llround((to - sound_->CaptureStart()) * rate));
    // Clamping last to the buffer and then first to last keeps both iterators in range; a reversed
    // or too late range comes back empty.
    last = std::min(last, all.size());
    first = std::min(first, last);
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(last)};
  }

  headless::HeadlessHost host_;
  machine::Machine* machine_ = nullptr;
  machine::sound::SoundSystem* sound_ = nullptr;
};

// Squares are summed as doubles because a few loud samples would overflow an int. Samples 3 and -4
// give sqrt(25 / 2), about 3.54.
inline double Rms(const std::vector<std::int16_t>& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (std::int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// The fundamental by normalised autocorrelation: the shortest lag whose correlation comes
// within 10% of the best one (so a strong harmonic cannot pass for the pitch), refined by a
// parabola through its neighbours. 0 when the signal has no clear period.
inline double PitchByAutocorrelation(const std::vector<std::int16_t>& s, double rate) {
  // The lags span pitches from 4000 Hz down to 40 Hz: at a rate of 44100 they run from 11 to 1102.
  const int minLag = static_cast<int>(rate / 4000.0);
  const int maxLag = static_cast<int>(rate / 40.0);
  // With this n the furthest index read, n - 1 + maxLag + 1, is exactly the last sample. At 44100
  // the check below demands at least 2206 samples.
  const int n = static_cast<int>(s.size()) - maxLag - 1;
  if (n <= maxLag) return 0.0;
  std::vector<double> r(static_cast<std::size_t>(maxLag + 2), 0.0);
  // One extra lag at each end gives every candidate two neighbours for the peak test.
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (int i = 0; i < n; ++i) {
      const double x = s[static_cast<std::size_t>(i)];
      const double y = s[static_cast<std::size_t>(i + lag)];
      xy += x * y;
      xx += x * x;
      yy += y * y;
    }
    // Dividing by the energy of both windows keeps a fading note comparable across lags, and
    // silence gives 0 instead of 0 / 0.
    r[static_cast<std::size_t>(lag)] = (xx > 0 && yy > 0) ? xy / std::sqrt(xx * yy) : 0.0;
  }
  double best = 0.0;
  for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[static_cast<std::size_t>(lag)]);
  if (best < 0.5) return 0.0;
  for (int lag = minLag; lag <= maxLag; ++lag) {
    const double a = r[static_cast<std::size_t>(lag - 1)], b = r[static_cast<std::size_t>(lag)],
                 c = r[static_cast<std::size_t>(lag + 1)];
    // Being a local peak matters too, since the slope leading up to a peak can already exceed the
    // 90% threshold.
    if (b >= 0.9 * best && b >= a && b >= c) {
      // Neighbours 0.8 and 0.9 around 1.0 give -0.1 * 0.5 / -0.3, a shift of about 0.17 towards
      // the higher one.
      const double denominator = a - 2 * b + c;
      const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0.0;
      return rate / (lag + shift);
    }
  }
  return 0.0;
}

struct Wav {
  bool ok = false;
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::uint32_t riffSize = 0;
  std::uint32_t dataSize = 0;
  std::size_t fileSize = 0;
  std::vector<std::int16_t> samples;
};

// Accepts just the plain 44-byte header, with "data" at offset 36. Any early return leaves ok
// false but keeps the fields read so far; ok finally requires format tag 1, which is PCM. Samples
// are decoded as 16-bit whatever bits says.
inline Wav ReadWav(const std::string& path) {
  Wav wav;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  wav.fileSize = b.size();
  if (b.size() < 44) return wav;
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8); };
  if (std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
    return wav;
  wav.riffSize = u32(4);
  wav.channels = u16(22);
  wav.rate = static_cast<int>(u32(24));
  wav.bits = u16(34);
  if (std::string(b.begin() + 36, b.begin() + 40) != "data") return wav;
  wav.dataSize = u32(40);
  // Stops at the declared data size or at the real end of the file, whichever comes first, so a
  // truncated file yields fewer samples.
  for (std::size_t at = 44; at + 1 < b.size() && at < 44 + wav.dataSize; at += 2)
    wav.samples.push_back(static_cast<std::int16_t>(b[at] | b[at + 1] << 8));
  wav.ok = u16(20) == 1;
  return wav;
}

}  // namespace zavo::test
