// Notes of a Standard MIDI File, grouped into parts (one per track and channel).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zavo::zavosong {

// A sounding note, in MIDI pulses from the start of the file.
struct TuneNote {
  int note = 0;
  long start = 0;
  long end = 0;
};

struct TunePart {
  int track = 0;    // 1-based, as the file numbers them
  int channel = 0;  // 1-based, 10 is the drum channel
  std::string name; // the track name, if the file gives one
  std::vector<TuneNote> notes;
};

struct Tune {
  int pulsesPerQuarter = 480;
  double quartersPerMinute = 120;  // the first tempo of the file
  std::vector<TunePart> parts;     // by track, then channel; parts without notes left out
};

bool ReadMidiFile(const std::filesystem::path& path, Tune& tune, std::string& error);

}  // namespace zavo::zavosong
