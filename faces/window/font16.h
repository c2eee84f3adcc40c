// The 8 x 16 CP437 glyphs of the window's text screens, made from Debian's console fonts (and
// GNU Unifont where they lack one) by the build (tools/font/).
#pragma once
#include <array>
#include <cstdint>

namespace zavo::window {

extern const std::array<std::array<std::uint8_t, 16>, 256> kGlyphs8x16;

}  // namespace zavo::window
