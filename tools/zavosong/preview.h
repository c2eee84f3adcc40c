// Renders a song file to a WAV file with simple tones, timed like the game's FM playback at
// its start-up tempo, so a song can be checked by ear before it ships.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/zavosong/song_records.h"

namespace zavo::zavosong {

// tickSeconds: the length of four time units (the game starts at 0.1 s).
bool RenderPreview(const std::vector<SongRecord>& records, double tickSeconds,
                   const std::filesystem::path& wavPath, std::string& error);

}  // namespace zavo::zavosong
