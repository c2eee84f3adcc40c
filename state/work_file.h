// The work file "ZAVO-TRP.WRK": one 16-byte record both programs share.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace zavo {

inline constexpr char kWorkFileName[] = "ZAVO-TRP.WRK";
inline constexpr std::size_t kWorkRecordBytes = 16;

// Record 1 of the work file, every field little-endian.
struct WorkRecord {
  float earnings = 0.0f;       // offset 0: dollars, the float's exact bit pattern
  std::int16_t colourFlag = 0;  // offset 4
  std::int16_t field3 = 0;      // offset 6: reserved, carried unchanged
  std::int16_t fmChipFlag = 0;  // offset 8
  std::int16_t field5 = 0;      // offset 10: reserved
  std::int16_t field6 = 0;      // offset 12: reserved
  std::int16_t field7 = 0;      // offset 14: reserved

  bool operator==(const WorkRecord&) const = default;
};

// The main program's copy of the values it last wrote; owned by the main program and passed to
// whoever rewrites the record, so fields 2 to 7 are never changed by an earnings write.
struct SharedRecordCopy {
  WorkRecord values;
};

std::array<std::uint8_t, kWorkRecordBytes> EncodeWorkRecord(const WorkRecord& record);
// Missing bytes (a short span) read as zero.
WorkRecord DecodeWorkRecord(std::span<const std::uint8_t> bytes);

// Reads record 1 of the work file in the current folder. A missing file is created empty; a
// missing, short or unreadable file reads as zeros where bytes are missing.
WorkRecord ReadWorkRecord();
// Writes record 1; bytes after offset 15 of a longer file are kept. The write goes through a
// temporary file and a rename, so the old record stays whole when it fails. False on failure.
bool WriteWorkRecord(const WorkRecord& record);

// The record to write when only the earnings change: fields 2 to 7 from the shared copy.
WorkRecord WithEarnings(const SharedRecordCopy& copy, float earnings);

}  // namespace zavo
