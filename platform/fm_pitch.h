// The OPL2 pitch of MIDI notes: F-number and block for the chip's 3.579545 MHz clock.
#pragma once
#include <cstdint>

namespace zavo {

struct FmPitch {
  std::uint16_t fnumber = 0;  // 10 bits
  std::uint8_t block = 0;     // 0..7
};

// Notes 0 to 127; notes above the chip's reach (above 114) sound whole octaves lower.
FmPitch FmNotePitch(int note);
// The frequency the chip plays for a pitch, in Hz.
double FmPitchHertz(FmPitch pitch);

}  // namespace zavo
