/*
 * Draws into video.pixels, one byte a pixel holding a value 0..3, and raises video.generation so
 * that a change can be noticed. Pixels become PC colours only through GraphicsPcColour, which is
 * why a new background or palette needs no redrawing. Text is kept twice: as codes in video.cells
 * and, once DrawGlyphCell has run, as pixels.
 */
#include "machine/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "machine/graphics_font.h"

namespace zavo::machine {

namespace {

constexpr int kGraphicsColumns = 40;

void SetPixel(Video& video, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return;
  video.pixels[y * kGraphicsWidth + x] = static_cast<std::uint8_t>(colour & 3);
}

}  // namespace

void EnterGraphicsMode(Video& video) {
  if (video.mode == ScreenMode::Graphics) return;
  video.mode = ScreenMode::Graphics;
  video.columns = kGraphicsColumns;
  video.cursorRow = 1;
  video.cursorColumn = 1;
  ClearGraphics(video);
}

void SetGraphicsColours(Video& video, int background, int palette) {
  video.graphicsBackground = std::clamp(background, 0, 15);
  video.graphicsPalette = std::clamp(palette, 0, 1);
  ++video.generation;
}

void ClearGraphics(Video& video) {
  video.pixels.fill(0);
  for (Cell& cell : video.cells) cell = Cell{' ', video.attribute};
  ++video.generation;
}

void DrawGlyphCell(Video& video, int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kGraphicsColumns) return;
  const std::uint8_t* glyph = Glyph8x8(video.At(row, column).code);
  const int left = (column - 1) * 8;
  const int top = (row - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    // Row 2, column 3 starts at pixel (16, 8), index 8 * 320 + 16 = 2576. The range check above
    // keeps all 64 writes inside the screen.
    std::uint8_t* line = &video.pixels[(top + dy) * kGraphicsWidth + left];
    // Clear bits write 0 as well, so the new glyph wipes out whatever the cell showed before.
    for (int dx = 0; dx < 8; ++dx) line[dx] = (glyph[dy] & (0x80 >> dx)) ? 3 : 0;
  }
  ++video.generation;
}

void DrawLinePixels(Video& video, int x1, int y1, int x2, int y2, int colour) {
  // Far-off ends would make the walk long; nothing on the screen lies beyond this box anyway.
  constexpr int kLimit = 1 << 15;
  x1 = std::clamp(x1, -kLimit, kLimit);
  x2 = std::clamp(x2, -kLimit, kLimit);
  y1 = std::clamp(y1, -kLimit, kLimit);
  y2 = std::clamp(y2, -kLimit, kLimit);
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // Bresenham's walk, with dy kept negative. From (0, 0) to (4, 2) the error starts at 4 - 2 = 2
  // and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
  int error = dx + dy;
  for (;;) {
    SetPixel(video, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Both tests need the error from before this step; that lets one step move along x and y
    // together.
    const int twice = 2 * error;
    if (twice >= dy) { error += dy; x1 += sx; }
    if (twice <= dx) { error += dx; y1 += sy; }
  }
  ++video.generation;
}

void FillBoxPixels(Video& video, int x1, int y1, int x2, int y2, int colour) {
  // A box wholly off the screen ends up with left > right or top > bottom, and the loops do
  // nothing: x 330..400 gives 330 and 319.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kGraphicsWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kGraphicsHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) video.pixels[y * kGraphicsWidth + x] = static_cast<std::uint8_t>(colour & 3);
  ++video.generation;
}

void PutRaster(Video& video, int x, int y, int widthBits, int height, const std::uint8_t* data,
               std::size_t size) {
  if (data == nullptr || widthBits <= 0 || height <= 0) return;
  // Two bits make a pixel: a widthBits of 10 is 5 pixels, stored in 2 bytes a row.
  const int width = widthBits / 2;
  const std::size_t rowBytes = (static_cast<std::size_t>(widthBits) + 7) / 8;
  for (int row = 0; row < height; ++row) {
    const int screenY = y + row;
    if (screenY >= kGraphicsHeight) break;
    const std::size_t rowStart = static_cast<std::size_t>(row) * rowBytes;
    if (rowStart >= size) break;
    // Rows above the screen are skipped but still use up their data, so the visible part keeps its
    // place in the image.
    if (screenY < 0) continue;
    for (int column = 0; column < width; ++column) {
      const std::size_t at = rowStart + column / 4;
      if (at >= size) break;
      // Column 5 is in the row's second byte, shifted right by 4.
      const int colour = (data[at] >> (6 - 2 * (column % 4))) & 3;
      SetPixel(video, x + column, screenY, colour);
    }
  }
  ++video.generation;
}

int GraphicsPcColour(const Video& video, int pixelColour) {
  // The bright CGA sets: palette 0 green, red, yellow; palette 1 cyan, magenta, white.
  static constexpr int kPalettes[2][3] = {{10, 12, 14}, {11, 13, 15}};
  switch (pixelColour & 3) {
    case 0: return video.graphicsBackground;
    default: return kPalettes[video.graphicsPalette == 0 ? 0 : 1][(pixelColour & 3) - 1];
  }
}

const std::uint8_t* Glyph8x8(std::uint8_t code) { return kGlyphs8x8[code].data(); }

}  // namespace zavo::machine
