/*
 * Converts a song between its voices, its records and the bytes of a song file. Record k holds
 * step k of every voice side by side, although those steps may start at different times. Writing
 * goes from ToRecords through EncodeRecords to WriteSongFile, and reading from ReadSongFile
 * through DecodeRecords; both directions share one layout of little-endian 16-bit words.
 */
#include "tools/zavosong/song_records.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zavo::zavosong {

// The longest voice sets the number of records; a shorter voice leaves its fields in the later
// ones at their defaults. Notes and durations are narrowed to 16 bits without a check, so they
// have to fit before they get here.
std::vector<SongRecord> ToRecords(const SongVoices& song) {
  std::size_t count = 0;
  for (const VoiceList& voice : song.voices) count = std::max(count, voice.size());
  std::vector<SongRecord> records(count);
  for (int v = 0; v < kVoices; ++v) {
    const VoiceList& voice = song.voices[v];
    for (std::size_t k = 0; k < voice.size(); ++k) {
      records[k].note[v] = static_cast<std::int16_t>(voice[k].note);
      records[k].time[v] = static_cast<std::int16_t>(voice[k].duration);
    }
  }
  return records;
}

namespace {

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<std::uint8_t>(u & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

// Reverses PutWord: the bytes FF FF come back as -1.
std::int16_t GetWord(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

// Each voice takes 4 bytes, note then time, so voice 3 starts at offset 8 of its record. Bytes of
// a record beyond the first 16 stay zero.
std::vector<std::uint8_t> EncodeRecords(const std::vector<SongRecord>& records) {
  std::vector<std::uint8_t> bytes(records.size() * kRecordBytes, 0);
  for (std::size_t k = 0; k < records.size(); ++k) {
    const std::size_t base = k * kRecordBytes;
    for (int v = 0; v < kVoices; ++v) {
      PutWord(bytes, base + 4 * v, records[k].note[v]);
      PutWord(bytes, base + 4 * v + 2, records[k].time[v]);
    }
  }
  return bytes;
}

// A last record that is cut short still counts, with its absent bytes read as zero. If 10 bytes
// are left, voices 1 and 2 are complete, voice 3 has its note but time 0, and voice 4 is 0.
std::vector<SongRecord> DecodeRecords(const std::vector<std::uint8_t>& bytes) {
  std::vector<SongRecord> records;
  for (std::size_t base = 0; base < bytes.size(); base += kRecordBytes) {
    std::array<std::uint8_t, 16> head{};
    const std::size_t have = std::min<std::size_t>(head.size(), bytes.size() - base);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(base), have, head.begin());
    SongRecord record;
    for (int v = 0; v < kVoices; ++v) {
      record.note[v] = GetWord(&head[4 * v]);
      record.time[v] = GetWord(&head[4 * v + 2]);
    }
    records.push_back(record);
  }
  return records;
}

// Writes a temporary file beside the target and renames it, so a failed write leaves an earlier
// song file whole.
bool WriteSongFile(const std::filesystem::path& path, const std::vector<SongRecord>& records,
                   std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodeRecords(records);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The block closes the stream before the rename, which Windows may refuse for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot write " + path.string() + ": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

// An empty file succeeds with no records; only a file that cannot be opened or read is an error.
bool ReadSongFile(const std::filesystem::path& path, std::vector<SongRecord>& records,
                  std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  // The game reads no more than 199 records and the appended one; neither does this.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kRecordBytes) * (kMaxFileRecords + 1));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  // Cuts the buffer to the bytes really read, or DecodeRecords would turn the unused rest into
  // empty records.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  records = DecodeRecords(bytes);
  return true;
}

}  // namespace zavo::zavosong
