// The 320 x 200 four-colour graphics screen and the title picture.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zavo {

bool SetGraphicsScreen();  // false when the display cannot show it; already set: no change
void DrawLine(int x1, int y1, int x2, int y2, int colour);  // pixel corners, colour 0..3
void FillBox(int x1, int y1, int x2, int y2, int colour);

// A picture held in memory: the raster of the picture file, at most 20000 bytes.
struct Picture {
  bool loaded = false;
  int widthBits = 0;  // width in bits (2 per pixel)
  int height = 0;
  int size = 0;  // bytes of raster
  std::array<std::uint8_t, 20000> raster{};
};

// Reads the picture file (found without regard to case): a 7-byte header (signature 0xFD,
// segment, offset, data length n; 16-bit little-endian), then n bytes: 16-bit width in bits,
// 16-bit height, the rows. loaded == false on any fault: no file, a wrong signature, n above
// 20000, fewer bytes than promised, rows that need more bytes than the data holds.
Picture LoadPicture(std::string_view fileName);  // loaded == false on any fault
Picture ParsePicture(const std::uint8_t* bytes, std::size_t size);  // the bytes of such a file
void PutPicture(int x, int y, const Picture& picture);  // clipped to the screen

}  // namespace zavo
