#include "playing/rhythm_key.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/fm.h"

namespace zavo {
namespace {

constexpr std::array<std::pair<char, int>, 7> kBeatNotes{{
    {'z', 43}, {'x', 50}, {'c', 62}, {'v', 74}, {'b', 86}, {'n', 98}, {'m', 67},
}};

constexpr int kReleaseNoteB = 38;
constexpr int kReleaseNoteC = 74;
constexpr int kBeatVelocity = 255;

// Nearest whole number, halves to the even neighbour, as a float becomes an integer here.
int Channel(float channel) { return static_cast<int>(std::nearbyint(channel)); }

}  // namespace

int RhythmKeyNote(std::string_view key) {
  if (key.size() != 1) return 0;
  char c = key[0];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& [letter, note] : kBeatNotes) {
    if (letter == c) return note;
  }
  return 0;
}

void PlayRhythmKey(std::string_view key, float channelA, float channelB, float channelC) {
  // A note on at velocity 0 is the driver's note off.
  FmNoteOn(Channel(channelB), kReleaseNoteB, 0);
  FmNoteOn(Channel(channelC), kReleaseNoteC, 0);

  const int note = RhythmKeyNote(key);
  if (note == 0) return;
  const int a = Channel(channelA);
  FmNoteOff(a, note, 0);
  FmNoteOn(a, note, kBeatVelocity);
}

}  // namespace zavo
