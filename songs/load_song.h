// Reading a song file ("<name>.ZAV" in the current directory) into the current song.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "songs/song.h"

namespace zavo {

// Largest end time a voice can reach; longer songs stop growing there instead of wrapping.
inline constexpr std::int16_t kLongestSongTime = 32767;
// Bytes the loader ever needs: 199 records and one more to tell a part record from a whole one.
inline constexpr std::size_t kSongFileReadLimit = SongCapacity * kSongRecordBytes;

// Loads "<name>.ZAV" (name matched without regard to case). A missing file is created empty and
// gives the empty song. A file that exists but cannot be read keeps the previous song and says so
// on the screen's last row for two seconds. With soundCardFlag 1 the times become running end
// times. Returns song.recordCount.
int LoadSong(std::string_view name, int soundCardFlag, Song& song);

// The part of LoadSong after the file has been read: stores the records of `bytes` (the start of
// a song file; anything past kSongFileReadLimit is ignored) and the zero record, then forms the
// running end times when soundCardFlag is 1. Entries after the new recordCount are left alone.
int StoreSongRecords(std::span<const std::uint8_t> bytes, int soundCardFlag, Song& song);

}  // namespace zavo
