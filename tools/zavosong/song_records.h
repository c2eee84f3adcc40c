// The song file as the game reads it: 128-byte records of eight 16-bit little-endian fields.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "songs/song.h"

namespace zavo::zavosong {

// The game's own format: the tool writes what its loader reads.
inline constexpr int kRecordBytes = kSongRecordBytes;
// The loader appends a zero record after the file's, and index 0 is not loaded.
inline constexpr int kMaxFileRecords = SongCapacity - 1;
inline constexpr int kMaxEndTime = 32767;
inline constexpr int kVoices = kSongVoiceCount;

// One step of a voice: a note number (0 = rest) held for `duration` time units.
struct VoiceEvent {
  int note = 0;
  int duration = 0;
  bool operator==(const VoiceEvent&) const = default;
};

using VoiceList = std::vector<VoiceEvent>;

// Voice 1 is the melody, 2 and 3 the accompaniment, 4 a spare part no mode sounds.
struct SongVoices {
  std::array<VoiceList, kVoices> voices;
};

// One file record: note and duration per voice.
struct SongRecord {
  std::array<std::int16_t, kVoices> note{};
  std::array<std::int16_t, kVoices> time{};
};

// Lays the voices out as records: record k holds the k-th event of every voice, voices
// shorter than the longest are padded with note 0, duration 0.
std::vector<SongRecord> ToRecords(const SongVoices& song);

// The file's bytes (no end record: the game appends its own).
std::vector<std::uint8_t> EncodeRecords(const std::vector<SongRecord>& records);
// Whole and part records as the game's loader sees them (a part record padded with zeros).
std::vector<SongRecord> DecodeRecords(const std::vector<std::uint8_t>& bytes);

// Writes through a temporary file and a rename, so a failed write leaves no half file.
bool WriteSongFile(const std::filesystem::path& path, const std::vector<SongRecord>& records,
                   std::string& error);
bool ReadSongFile(const std::filesystem::path& path, std::vector<SongRecord>& records,
                  std::string& error);

}  // namespace zavo::zavosong
