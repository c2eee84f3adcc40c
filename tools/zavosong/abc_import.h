// ABC tunes, turned into a MIDI file by abc2midi and read like any other.
#pragma once
#include <filesystem>
#include <string>

#include "tools/zavosong/midi_import.h"

namespace zavo::zavosong {

// tuneNumber is the X: number of the tune, or 0 for the file's first tune.
bool ReadAbcFile(const std::filesystem::path& path, int tuneNumber, Tune& tune, std::string& error);

}  // namespace zavo::zavosong
