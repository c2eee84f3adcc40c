// The screen as the window shows it: a 640 x 400 frame of 0xAARRGGBB pixels. Text screens use
// 8 x 16 glyphs (doubled in width at 40 columns), the graphics screen doubles every pixel.
#pragma once
#include <array>
#include <cstdint>

#include "machine/video.h"

namespace zavo::window {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 400;
using Frame = std::array<std::uint32_t, kFrameWidth * kFrameHeight>;

// The 16 PC colours as 0xFFRRGGBB.
std::uint32_t PcColour(int colour);

void RenderScreen(const machine::Video& video, Frame& frame);

}  // namespace zavo::window
