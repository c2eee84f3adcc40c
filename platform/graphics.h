// The 320 x 200 four-colour graphics screen and the title picture.
#pragma once
#include <array>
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

Picture LoadPicture(std::string_view fileName);  // loaded == false on any fault
void PutPicture(int x, int y, const Picture& picture);  // clipped to the screen

}  // namespace zavo
