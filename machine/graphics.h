// Drawing on the 320 x 200 four-colour graphics screen of machine::Video.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/video.h"

namespace zavo::machine {

// Switches to the graphics screen (40 x 25 text cells of 8 x 8 pixels); already set: no change.
void EnterGraphicsMode(Video& video);

// (background PC colour 0..15, palette); out-of-range values are clamped.
void SetGraphicsColours(Video& video, int background, int palette);

// All pixels to colour 0 (the background) and all text cells to blanks.
void ClearGraphics(Video& video);

// Draws the text cell (row 1..25, column 1..40) into the pixels from video.cells: the glyph of
// its code in pixel colour 3 on colour 0, as the PC's graphics text does. The text output code
// calls it for every character it puts while video.mode == Graphics.
void DrawGlyphCell(Video& video, int row, int column);

// A line between two pixel corners, both ends included; parts off the screen are skipped.
void DrawLinePixels(Video& video, int x1, int y1, int x2, int y2, int colour);
// A filled rectangle between two pixel corners (either order), clipped to the screen.
void FillBoxPixels(Video& video, int x1, int y1, int x2, int y2, int colour);

// A raster in the screen's image layout (2 bits a pixel, leftmost pixel in the high bits, rows
// padded to whole bytes): `widthBits` x `height` from `data`, top-left pixel at (x, y), clipped
// to the screen and to the `size` bytes given. Pixels include colour 0.
void PutRaster(Video& video, int x, int y, int widthBits, int height, const std::uint8_t* data,
               std::size_t size);

// The colour pixel value 0..3 shows as: a PC colour 0..15.
int GraphicsPcColour(const Video& video, int pixelColour);

// The 8 x 8 glyph of a CP437 code: 8 rows, top first, high bit the leftmost pixel.
const std::uint8_t* Glyph8x8(std::uint8_t code);

}  // namespace zavo::machine
