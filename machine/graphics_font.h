// The 8 x 8 CP437 glyphs of the graphics screen's text, made from a Debian console font by the
// build (tools/font/).
#pragma once
#include <array>
#include <cstdint>

namespace zavo::machine {

extern const std::array<std::array<std::uint8_t, 8>, 256> kGlyphs8x8;

}  // namespace zavo::machine
