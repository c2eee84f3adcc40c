/*
 * Converts the shared record to and from its 16-byte image and moves that image between memory and
 * the work file. Reading pads missing bytes with zeros before any field is decoded, so a new,
 * empty file gives an all-zero record. Writing encodes the whole record and hands it over for one
 * atomic replacement, so a caller changing only the earnings first builds a full record from the
 * shared copy.
 */
#include "state/work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <vector>

#include "platform/file_write.h"
#include "platform/files.h"

namespace zavo {
namespace {

void Put16(std::uint8_t* at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(bits & 0xFF);
  at[1] = static_cast<std::uint8_t>(bits >> 8);
}

// Joins the bytes unsigned before the signed cast, so 0xFE 0xFF becomes 0xFFFE and then -2.
std::int16_t Get16(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

}  // namespace

std::array<std::uint8_t, kWorkRecordBytes> EncodeWorkRecord(const WorkRecord& record) {
  std::array<std::uint8_t, kWorkRecordBytes> bytes{};
  const auto bits = std::bit_cast<std::uint32_t>(record.earnings);
  // Shifting makes the byte order independent of the host: 1.0f has the bits 0x3F800000 and is
  // stored as 00 00 80 3F.
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  Put16(&bytes[4], record.colourFlag);
  Put16(&bytes[6], record.field3);
  Put16(&bytes[8], record.fmChipFlag);
  Put16(&bytes[10], record.field5);
  Put16(&bytes[12], record.field6);
  Put16(&bytes[14], record.field7);
  return bytes;
}

WorkRecord DecodeWorkRecord(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, kWorkRecordBytes> full{};
  // Copies at most 16 bytes. A 10-byte span fills the fields up to fmChipFlag and leaves field5 to
  // field7 zero. The empty check keeps a null data pointer away from memcpy.
  if (!bytes.empty()) std::memcpy(full.data(), bytes.data(), std::min(bytes.size(), full.size()));
  WorkRecord record;
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(full[static_cast<std::size_t>(i)]) << (8 * i);
  record.earnings = std::bit_cast<float>(bits);
  record.colourFlag = Get16(&full[4]);
  record.field3 = Get16(&full[6]);
  record.fmChipFlag = Get16(&full[8]);
  record.field5 = Get16(&full[10]);
  record.field6 = Get16(&full[12]);
  record.field7 = Get16(&full[14]);
  return record;
}

WorkRecord ReadWorkRecord() {
  const auto path = FilePath(kWorkFileName);
  // The read creates the file, empty, when there is none; a read-only folder just reads zeros,
  // and so does something that is no plain file (never waited on: the open does not block).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  // This descriptor served only to create the file; the contents are read separately by path.
  if (fd >= 0) ::close(fd);
  const auto bytes = ReadFileBytes(path, kWorkRecordBytes);
  if (!bytes) return WorkRecord{};
  return DecodeWorkRecord(*bytes);
}

bool WriteWorkRecord(const WorkRecord& record) {
  const auto encoded = EncodeWorkRecord(record);
  return ReplaceFileAtomically(FilePath(kWorkFileName), std::vector<std::uint8_t>(encoded.begin(), encoded.end()),
                               kWorkRecordBytes);
}

WorkRecord WithEarnings(const SharedRecordCopy& copy, float earnings) {
  WorkRecord record = copy.values;
  record.earnings = earnings;
  return record;
}

}  // namespace zavo
