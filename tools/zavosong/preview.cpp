/*
 * Mixes the first three voices of a song into one buffer of samples and writes it as a 16-bit mono
 * WAV file. RenderPreview walks the records once per voice, adding up durations to find when each
 * note starts, and AddTone adds the note's samples to what the buffer already holds. The file is
 * opened only after the mixing is done.
 */
#include "tools/zavosong/preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace zavo::zavosong {

namespace {

constexpr int kRate = 22050;

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An organ-like tone: a few harmonics, a quick attack, a short release.
void AddTone(std::vector<float>& mix, int note, double start, double end, float level) {
  // Note 69 is A at 440 Hz and 12 semitones double the frequency, so note 81 gives 880 Hz.
  const double frequency = 440.0 * std::pow(2.0, (note - 69) / 12.0);
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto last = std::min(mix.size(), static_cast<std::size_t>(end * kRate));
  const double attack = 0.004 * kRate;
  const double release = 0.015 * kRate;
  for (std::size_t i = first; i < last; ++i) {
    const double n = static_cast<double>(i - first);
    const double left = static_cast<double>(last - i);
    // The smallest factor wins: the tone rises over about 88 samples and falls over the last 331
    // or so, which avoids clicks at both ends. A very short note never reaches full level.
    double envelope = std::min({1.0, n / attack, left / release});
    envelope *= 0.75 + 0.25 * std::exp(-n / (0.08 * kRate));
    const double phase = 2.0 * std::numbers::pi * frequency * n / kRate;
    const double wave = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    mix[i] += static_cast<float>(level * envelope * wave);
  }
}

}  // namespace

bool RenderPreview(const std::vector<SongRecord>& records, double tickSeconds,
                   const std::filesystem::path& wavPath, std::string& error) {
  const double unitSeconds = tickSeconds / 4.0;
  long songUnits = 0;
  for (const SongRecord& r : records) songUnits += std::max<int>(0, r.time[0]);
  // Voice 1 sets the length, with half a second added; AddTone cuts off whatever another voice has
  // beyond that.
  const double seconds = static_cast<double>(songUnits) * unitSeconds + 0.5;
  std::vector<float> mix(static_cast<std::size_t>(seconds * kRate) + 1, 0.0f);
  // Voice 4 is not played by the game, so it is not heard here either.
  const float levels[3] = {0.30f, 0.22f, 0.16f};
  for (int v = 0; v < 3; ++v) {
    long at = 0;
    for (const SongRecord& r : records) {
      const long until = at + std::max<int>(0, r.time[v]);
      if (r.note[v] > 23 && until > at)
        AddTone(mix, r.note[v], static_cast<double>(at) * unitSeconds,
                static_cast<double>(until) * unitSeconds, levels[v]);
      // Time moves on for rests too, or the notes after them would sound early.
      at = until;
    }
  }
  std::ofstream out(wavPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + wavPath.string();
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(mix.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes, so the 44-byte header counts as 36.
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (float sample : mix) {
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    // The factor 32000 stays inside the 16-bit range. Going through int16_t keeps the sign: -0.5
    // becomes -16000, stored as 0xC180.
    PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clipped * 32000)), 2);
  }
  out.flush();
  if (!out) {
    error = "cannot write " + wavPath.string();
    return false;
  }
  return true;
}

}  // namespace zavo::zavosong
