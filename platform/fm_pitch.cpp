// The pitch table: equal temperament at A4 = 440 Hz, computed for the chip's sample clock.
#include "platform/fm_pitch.h"

#include <array>
#include <cmath>

namespace zavo {
namespace {

constexpr double kChipClock = 3579545.0;
constexpr double kChipRate = kChipClock / 72.0;  // the chip's own sample rate, 49716 Hz

// F-number for `hertz` at `block`: hertz = fnumber * rate / 2^(20 - block).
double Fnumber(double hertz, int block) { return hertz * std::ldexp(1.0, 20 - block) / kChipRate; }

std::array<FmPitch, 128> MakeTable() {
  std::array<FmPitch, 128> table{};
  for (int note = 0; note < 128; ++note) {
    int playable = note;
    // Above the top of block 7 the pitch class is kept an octave (or two) lower.
    while (Fnumber(440.0 * std::exp2((playable - 69) / 12.0), 7) > 1023.0) playable -= 12;
    const double hertz = 440.0 * std::exp2((playable - 69) / 12.0);
    // The lowest block whose F-number fits in 10 bits has the finest steps.
    int block = 0;
    while (block < 7 && std::lround(Fnumber(hertz, block)) > 1023) ++block;
    table[note] = {static_cast<std::uint16_t>(std::lround(Fnumber(hertz, block))),
                   static_cast<std::uint8_t>(block)};
  }
  return table;
}

}  // namespace

FmPitch FmNotePitch(int note) {
  static const std::array<FmPitch, 128> table = MakeTable();
  if (note < 0) note = 0;
  if (note > 127) note = 127;
  return table[note];
}

double FmPitchHertz(FmPitch pitch) {
  return pitch.fnumber * kChipRate / std::ldexp(1.0, 20 - pitch.block);
}

}  // namespace zavo
