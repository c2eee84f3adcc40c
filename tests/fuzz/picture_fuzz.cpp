// The picture file parser and the putter on any bytes: no read or write outside the buffers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "machine/graphics.h"
#include "platform/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zavo::Picture picture = zavo::ParsePicture(data, size);
  if (!picture.loaded) return 0;
  if (picture.size < 0 || picture.size > static_cast<int>(picture.raster.size())) __builtin_trap();
  static auto video = std::make_unique<zavo::machine::Video>();
  // Place it from the segment and offset fields, which the file format leaves unused, so the
  // clipping at every edge gets exercised too.
  const int x = static_cast<std::int16_t>(data[1] | data[2] << 8) % 400;
  const int y = static_cast<std::int16_t>(data[3] | data[4] << 8) % 300;
  zavo::machine::PutRaster(*video, x, y, picture.widthBits, picture.height, picture.raster.data(),
                           static_cast<std::size_t>(picture.size));
  return 0;
}
