// Shifting the current song by semitones, and the TRANSPOZE panel that asks for the shift.
#pragma once

#include "songs/song.h"

namespace zavo {

inline constexpr float kLargestShift = 10.0f;  // semitones either way

// Shifts records 1 to recordCount - 1 (the closing zero record stays). With the sound card the
// notes of all four voices move (notes above 127 drop an octave); in every case the melody's
// speakerFrequency entries are rescaled (above 5000 Hz halved).
void TransposeSong(float shift, int soundCardFlag, Song& song);

// The panel over the key legend's left corner: up/down choose -10..10, ESC applies the shift
// with TransposeSong, puts the legend back and returns.
void TransposeScreen(int soundCardFlag, Song& song);

}  // namespace zavo
