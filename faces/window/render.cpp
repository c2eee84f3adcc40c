/*
 * Paints the machine's screen into the window's pixel frame, choosing the text or the graphics
 * renderer by video mode. Nothing is kept between calls: each one redraws from the video state
 * alone.
 */
#include "faces/window/render.h"

#include "faces/window/font16.h"
#include "machine/graphics.h"

namespace zavo::window {

namespace {

constexpr int kGlyphHeight = 16;

void RenderText(const machine::Video& video, Frame& frame) {
  // Anything but 80 counts as 40, so the scale is 640 / 640 = 1 or 640 / 320 = 2.
  const int columns = video.columns == 80 ? 80 : 40;
  const int scale = kFrameWidth / (columns * 8);
  for (int row = 1; row <= machine::kRows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const machine::Cell& cell = video.At(row, column);
      // Low four bits are the ink, the bits above them the paper: 0x1E is yellow (14) on blue (1).
      const std::uint32_t ink = PcColour(cell.attribute & 15);
      const std::uint32_t paper = PcColour(cell.attribute >> 4);
      const auto& glyph = kGlyphs8x16[cell.code];
      const bool cursor = video.cursorVisible && row == video.cursorRow && column == video.cursorColumn;
      for (int dy = 0; dy < kGlyphHeight; ++dy) {
        std::uint8_t bits = glyph[dy];
        if (cursor && dy >= 13 && dy <= 14) bits = 0xFF;  // the PC's underline cursor
        // Rows and columns count from 1: at 80 columns, row 2, column 3 starts at 16 * 640 + 16 =
        // 10256.
        std::uint32_t* out = &frame[((row - 1) * kGlyphHeight + dy) * kFrameWidth + (column - 1) * 8 * scale];
        for (int dx = 0; dx < 8; ++dx) {
          // The top bit is the leftmost pixel.
          const std::uint32_t colour = (bits & (0x80 >> dx)) ? ink : paper;
          for (int s = 0; s < scale; ++s) *out++ = colour;
        }
      }
    }
  }
}

void RenderGraphics(const machine::Video& video, Frame& frame) {
  std::array<std::uint32_t, 4> colours;
  for (int c = 0; c < 4; ++c) colours[c] = PcColour(machine::GraphicsPcColour(video, c));
  for (int y = 0; y < machine::kGraphicsHeight; ++y) {
    std::uint32_t* top = &frame[(2 * y) * kFrameWidth];
    std::uint32_t* bottom = top + kFrameWidth;
    for (int x = 0; x < machine::kGraphicsWidth; ++x) {
      // The mask keeps the index within the four colours.
      const std::uint32_t colour = colours[video.pixels[y * machine::kGraphicsWidth + x] & 3];
      top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = colour;
    }
  }
}

}  // namespace

std::uint32_t PcColour(int colour) {
  static constexpr std::uint32_t kColours[16] = {
      0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
      0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  return kColours[colour & 15];
}

void RenderScreen(const machine::Video& video, Frame& frame) {
  if (video.mode == machine::ScreenMode::Graphics) {
    RenderGraphics(video, frame);
  } else {
    RenderText(video, frame);
  }
}

}  // namespace zavo::window
