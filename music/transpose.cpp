#include "music/transpose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace zavo {

namespace {

constexpr int kHighestNote = 127;
constexpr int kOctave = 12;
constexpr double kHighestSpeakerFrequency = 5000.0;
const std::string kEscape = "\x1b";

std::int16_t ToInt16(float value) {
  return static_cast<std::int16_t>(std::clamp(value, float{std::numeric_limits<std::int16_t>::min()},
                                              float{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

void TransposeSong(float shift, int soundCardFlag, Song& song) {
  // In double: in single precision a product just under a whole number can round up to it
  // (4679 Hz ten semitones down is 2625.99996, not 2626).
  const double factor = std::pow(2.0, static_cast<double>(shift) / 12.0);
  const int last = std::min<int>(song.recordCount - 1, SongCapacity);
  for (int k = 1; k <= last; ++k) {
    if (soundCardFlag == 1) {
      for (SongVoice& voice : song.voices) {
        std::int16_t& note = voice.notes[k];
        // 0 is a rest, or the end of the melody: not a pitch, so it stays.
        if (note == 0) continue;
        float moved = std::nearbyint(static_cast<float>(note) + shift);
        if (moved > kHighestNote) moved -= kOctave;
        note = ToInt16(moved);
      }
    }
    double frequency = std::floor(song.speakerFrequency[k] * factor);
    if (frequency > kHighestSpeakerFrequency) frequency = std::nearbyint(frequency / 2.0);  // half to even
    song.speakerFrequency[k] = ToInt16(static_cast<float>(frequency));
  }
}

void TransposeScreen(int soundCardFlag, Song& song) {
  MoveCursor(1, 1);
  PutLine("TRANSPOZE");
  MoveCursor(2, 1);
  PutLine("with keys:");
  MoveCursor(3, 1);
  PutLine("UP/DOWN ");
  MoveCursor(4, 1);
  PutLine("        ");
  MoveCursor(6, 1);
  PutLine("ESC-");
  MoveCursor(7, 1);
  PutLine("play");
  float shift = 0.0f;

  for (;;) {
    MoveCursor(4, 4);
    PutNumber(shift);
    PutLine("");
    std::string key;
    while (key.empty()) key = ReadKey();  // an empty ReadKey waits for input: no busy loop
    if (key == kKeyUp) {
      shift = std::min(shift + 1.0f, kLargestShift);
    } else if (key == kKeyDown) {
      shift = std::max(shift - 1.0f, -kLargestShift);
    } else if (key == kEscape) {
      break;
    }
  }

  TransposeSong(shift, soundCardFlag, song);
  MoveCursor(1, 1);
  PutLine("ESC-exit ");
  MoveCursor(2, 1);
  PutLine("Transpoze ");
  MoveCursor(3, 1);
  PutLine("<-slower");
  MoveCursor(4, 1);
  PutLine(Cp437("────────"));
  MoveCursor(6, 1);
  PutLine("    ");
  MoveCursor(7, 1);
  PutLine("    ");
}

}  // namespace zavo
