#include "songs/load_song.h"

namespace zavo {

int StoreSongRecords(std::span<const std::uint8_t>, int, Song& song) { return song.recordCount; }

int LoadSong(std::string_view, int, Song& song) { return song.recordCount; }

}  // namespace zavo
