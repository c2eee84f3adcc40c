// A PNG file of a frame, for the screen-print key.
#pragma once
#include <cstdint>
#include <string>

namespace zavo::window {

// Writes `width` x `height` pixels of 0xAARRGGBB as an RGB PNG; false when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels);

}  // namespace zavo::window
