// Turns the parts of a tune into the four voices of a song the game can play and teach.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/zavosong/midi_import.h"
#include "tools/zavosong/song_records.h"

namespace zavo::zavosong {

// Which parts make a voice: part numbers as listed (1-based), whole tracks or channels.
struct PartChoice {
  std::vector<int> parts;
  std::vector<int> tracks;
  std::vector<int> channels;
  bool none = false;  // the voice stays empty
  bool given = false; // false: the default choice
};

// Parses "2", "1,3", "t2" (track 2), "c10" (channel 10) or "none"; false on anything else.
bool ParsePartChoice(const std::string& text, PartChoice& choice);

struct ArrangeOptions {
  std::array<PartChoice, kVoices> choice{};
  int unitsPerQuarter = 24;  // song time units to a quarter note
  int transpose = 0;         // semitones, before the melody is moved by octaves
};

struct Arrangement {
  SongVoices song;
  int octaveShift = 0;                  // semitones the melody was moved by to fit the keyboard
  std::array<std::vector<int>, kVoices> partsUsed{};  // part numbers per voice
  std::vector<std::string> warnings;
};

// Lowest and highest note of the keyboard, and whether a note has a key to play it.
inline constexpr int kLowestKey = 54;
inline constexpr int kHighestKey = 88;
bool HasKeyLabel(int note);

// Rounds a time in pulses to the song's grid of 4 time units.
long QuantizeToGrid(long pulses, int pulsesPerQuarter, int unitsPerQuarter);

bool Arrange(const Tune& tune, const ArrangeOptions& options, Arrangement& result,
             std::string& error);

// The name of a note such as "C#4" (60 is C4).
std::string NoteName(int note);

}  // namespace zavo::zavosong
