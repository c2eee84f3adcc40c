// Work files of any length and content: the record reads as the file's first 16 bytes (zeros
// where it is shorter), a write changes exactly those 16 bytes and keeps the rest.
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "state/work_file.h"

namespace {

namespace fs = std::filesystem;

// Empty until EnterScratchFolder has succeeded, which is how later calls know the folder exists.
std::string& ScratchFolder() {
  static std::string name;
  return name;
}

void RemoveScratchFolder() {
  std::error_code error;
  // The overload with an error code reports failure without throwing, which matters in an exit
  // handler.
  fs::remove_all(ScratchFolder(), error);
}

// The fuzzer calls the target many times in one process, so the folder is made once and reused.
// mkdtemp replaces the six X's in the string itself, and chdir makes relative file names resolve
// inside the new folder.
void EnterScratchFolder() {
  if (!ScratchFolder().empty()) return;
  std::string name = (fs::temp_directory_path() / "zavo-work-record-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr || ::chdir(name.c_str()) != 0) std::abort();
  ScratchFolder() = name;
  // The static string was constructed before this registration, so the handler runs before the
  // string is destroyed.
  std::atexit(RemoveScratchFolder);
}

std::vector<std::uint8_t> Contents() {
  std::ifstream in(zavo::kWorkFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares earnings as bits because any input can be a NaN, which never equals itself, and because
// 0.0 and -0.0 compare equal as floats.
bool SameBits(const zavo::WorkRecord& a, const zavo::WorkRecord& b) {
  return std::bit_cast<std::uint32_t>(a.earnings) == std::bit_cast<std::uint32_t>(b.earnings) &&
         a.colourFlag == b.colourFlag && a.field3 == b.field3 && a.fmChipFlag == b.fmChipFlag &&
         a.field5 == b.field5 && a.field6 == b.field6 && a.field7 == b.field7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  {
    // The inner block closes the stream, so the bytes are in the file before it is read back.
    std::ofstream out(zavo::kWorkFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::uint8_t head[zavo::kWorkRecordBytes] = {};
  // An empty input may come with a null pointer, which memcpy must not get even for zero bytes.
  if (size > 0) std::memcpy(head, data, std::min(size, sizeof head));

  const zavo::WorkRecord read = zavo::ReadWorkRecord();
  if (!SameBits(read, zavo::DecodeWorkRecord(head))) __builtin_trap();
  const auto encoded = zavo::EncodeWorkRecord(read);
  if (std::memcmp(encoded.data(), head, sizeof head) != 0) __builtin_trap();

  // An earnings change as the game makes it: fields 2 to 7 from the copy.
  const zavo::SharedRecordCopy copy{read};
  // Inverting all 32 bits guarantees a different value for any input: 0.0 becomes 0xFFFFFFFF, a
  // NaN.
  const float earnings = std::bit_cast<float>(~std::bit_cast<std::uint32_t>(read.earnings));
  const zavo::WorkRecord changed = zavo::WithEarnings(copy, earnings);
  if (!zavo::WriteWorkRecord(changed)) __builtin_trap();

  const std::vector<std::uint8_t> after = Contents();
  // A 5-byte file grows to 16 bytes, while a 40-byte file stays at 40 with its last 24 unchanged.
  if (after.size() != std::max(size, zavo::kWorkRecordBytes)) __builtin_trap();
  const auto written = zavo::EncodeWorkRecord(changed);
  if (std::memcmp(after.data(), written.data(), written.size()) != 0) __builtin_trap();
  if (size > zavo::kWorkRecordBytes &&
      std::memcmp(after.data() + zavo::kWorkRecordBytes, data + zavo::kWorkRecordBytes,
                  size - zavo::kWorkRecordBytes) != 0)
    __builtin_trap();
  if (!SameBits(zavo::ReadWorkRecord(), changed)) __builtin_trap();
  return 0;
}
