#include "songs/load_song.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"

namespace zavo {

namespace {

constexpr std::size_t kFieldBytes = 16;  // note and time of each voice; the rest is not read
constexpr int kMessageRow = 25;
// The last row keeps off its last column, where a character would scroll the screen.
constexpr int kMessageWidth = 39;
constexpr float kMessageSeconds = 2.0f;

// Field `field` of the record that starts at `record`; bytes past the end read as zero.
std::int16_t ReadField(std::span<const std::uint8_t> record, int field) {
  const std::size_t low = static_cast<std::size_t>(field) * 2;
  const unsigned lowByte = low < record.size() ? record[low] : 0u;
  const unsigned highByte = low + 1 < record.size() ? record[low + 1] : 0u;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lowByte | highByte << 8));
}

std::int16_t SaturatingSum(std::int16_t a, std::int16_t b) {
  const int sum = int{a} + int{b};
  return static_cast<std::int16_t>(std::clamp(sum, int{std::numeric_limits<std::int16_t>::min()},
                                              int{std::numeric_limits<std::int16_t>::max()}));
}

bool UsableSongName(std::string_view name) {
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Says on the last row, for two seconds, that the song stays as it was; then puts the row back.
void TellSongKept(std::string_view fileName) {
  std::string message = "Cannot read " + std::string(fileName) + "; kept old song";
  if (message.size() > kMessageWidth) message = "Cannot read " + std::string(fileName);
  message.resize(kMessageWidth, ' ');

  std::string saved(kMessageWidth, ' ');
  for (int column = 1; column <= kMessageWidth; ++column)
    saved[column - 1] = static_cast<char>(ReadScreenCell(kMessageRow, column));

  MoveCursor(kMessageRow, 1);
  PutText(message);
  WaitSeconds(kMessageSeconds);
  MoveCursor(kMessageRow, 1);
  PutText(saved);
}

}  // namespace

int StoreSongRecords(std::span<const std::uint8_t> bytes, int soundCardFlag, Song& song) {
  bytes = bytes.first(std::min(bytes.size(), kSongFileReadLimit));
  int count = 0;
  std::size_t offset = 0;
  for (;;) {
    ++count;
    const std::size_t remaining = bytes.size() - offset;
    // The last place takes the zero record when the file goes on past it: a song longer than the
    // lists keeps its first records and still ends.
    const bool fileGoesOn = remaining >= static_cast<std::size_t>(kSongRecordBytes);
    std::span<const std::uint8_t> record = bytes.subspan(offset, std::min(remaining, kFieldBytes));
    if (count == SongCapacity && fileGoesOn) record = {};
    for (int voice = 0; voice < kSongVoiceCount; ++voice) {
      song.voices[voice].notes[count] = ReadField(record, 2 * voice);
      song.voices[voice].times[count] = ReadField(record, 2 * voice + 1);
    }
    if (!fileGoesOn || count == SongCapacity) break;
    offset += kSongRecordBytes;
  }
  song.recordCount = static_cast<std::int16_t>(count);

  if (soundCardFlag == 1) {
    // Durations become end times. A voice too long for 16 bits stops at the largest time
    // rather than wrapping to a negative one.
    for (SongVoice& voice : song.voices)
      for (int k = 1; k <= count; ++k) voice.times[k] = SaturatingSum(voice.times[k], voice.times[k - 1]);
  }
  return song.recordCount;
}

int LoadSong(std::string_view name, int soundCardFlag, Song& song) {
  const std::string fileName = std::string(name) + ".ZAV";
  if (!UsableSongName(name)) {
    TellSongKept(fileName);
    return song.recordCount;
  }
  const std::optional<std::filesystem::path> found = FindFile(fileName);
  if (!found) {
    // As a first open would: the file appears, empty, and the song is the empty song.
    WriteFileAtomically(FilePath(fileName), {});
    return StoreSongRecords({}, soundCardFlag, song);
  }
  std::error_code error;
  if (std::filesystem::is_directory(*found, error)) {
    TellSongKept(fileName);
    return song.recordCount;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(*found, kSongFileReadLimit);
  if (!bytes) {
    TellSongKept(fileName);
    return song.recordCount;
  }
  return StoreSongRecords(*bytes, soundCardFlag, song);
}

}  // namespace zavo
