/*
 * Switches to the graphics screen, draws lines, boxes and pictures on it, and loads picture files.
 * Drawing calls run a step boundary first, which may run key trap handlers, and only then check
 * the screen mode; outside graphics mode they draw nothing. LoadPicture finds and reads a file and
 * leaves all checking of its bytes to ParsePicture, whose result PutPicture draws.
 */
#include "platform/graphics.h"

#include <algorithm>

#include "machine/graphics.h"
#include "machine/machine.h"
#include "platform/files.h"
#include "platform/keyboard.h"

namespace zavo {

namespace {

constexpr std::size_t kHeaderBytes = 7;
constexpr std::uint8_t kSignature = 0xFD;

// Low byte first: 0x40, 0x01 gives 320. The caller must make sure two bytes can be read.
unsigned Le16(const std::uint8_t* at) { return at[0] | at[1] << 8; }

machine::Video& GraphicsVideo() { return machine::TheMachine().video; }

}  // namespace

bool SetGraphicsScreen() {
  StepBoundary();
  machine::Machine& m = machine::TheMachine();
  if (m.video.mode == machine::ScreenMode::Graphics) return true;
  // Without a host there is no display to ask, so the mode stays as it was.
  if (m.host == nullptr || !m.host->CanShowGraphics()) return false;
  machine::EnterGraphicsMode(m.video);
  return true;
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  StepBoundary();
  machine::Video& video = GraphicsVideo();
  if (video.mode != machine::ScreenMode::Graphics) return;
  machine::DrawLinePixels(video, x1, y1, x2, y2, colour);
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  StepBoundary();
  machine::Video& video = GraphicsVideo();
  if (video.mode != machine::ScreenMode::Graphics) return;
  machine::FillBoxPixels(video, x1, y1, x2, y2, colour);
}

Picture ParsePicture(const std::uint8_t* bytes, std::size_t size) {
  Picture picture;
  // The size test stands before the signature test, so a short or empty buffer is never read.
  if (bytes == nullptr || size < kHeaderBytes || bytes[0] != kSignature) return picture;
  const std::size_t length = Le16(bytes + 5);
  // The data must fit the picture buffer and be in the file as promised.
  if (length > picture.raster.size() || length > size - kHeaderBytes || length < 4) return picture;
  const std::uint8_t* data = bytes + kHeaderBytes;
  const int widthBits = static_cast<int>(Le16(data));
  const int height = static_cast<int>(Le16(data + 2));
  if (widthBits < 2 || height < 1) return picture;
  // Rows are padded to whole bytes: 320 bits take 40 bytes, 322 take 41.
  const std::size_t rowBytes = (static_cast<std::size_t>(widthBits) + 7) / 8;
  const std::size_t rasterBytes = rowBytes * static_cast<std::size_t>(height);
  // The 4 bytes of width and height count towards length, so 40-byte rows at height 200 need a
  // length of at least 8004. The earlier test for length < 4 keeps this subtraction from wrapping.
  if (rasterBytes > length - 4) return picture;
  picture.widthBits = widthBits;
  picture.height = height;
  picture.size = static_cast<int>(rasterBytes);
  std::copy(data + 4, data + 4 + rasterBytes, picture.raster.begin());
  picture.loaded = true;
  return picture;
}

Picture LoadPicture(std::string_view fileName) {
  StepBoundary();
  const auto path = FindFile(fileName);
  if (!path) return {};
  // One byte more than the largest good file tells a too-long length field from a good one;
  // the length field itself decides, so extra bytes after the data are harmless.
  const auto bytes = ReadFileBytes(*path, kHeaderBytes + Picture{}.raster.size() + 1);
  if (!bytes) return {};
  return ParsePicture(bytes->data(), bytes->size());
}

void PutPicture(int x, int y, const Picture& picture) {
  StepBoundary();
  machine::Video& video = GraphicsVideo();
  if (!picture.loaded || video.mode != machine::ScreenMode::Graphics) return;
  // A negative size becomes 0 before the cast, which would otherwise turn it into a huge count.
  const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(std::max(picture.size, 0)),
                                                 picture.raster.size());
  machine::PutRaster(video, x, y, picture.widthBits, picture.height, picture.raster.data(), size);
}

}  // namespace zavo
