// Draws the title picture, a maestro's face with wild white hair, and writes it as the picture
// file "ZAVO-ART.5": 320 x 200 pixels in the four colours of palette 1 (0 the blue background,
// 1 cyan, 2 magenta, 3 white). The title puts it at pixel (1, 1) and moves two lines over the
// forehead (the eyebrows, x 130..210, y 7..50), so the forehead stays plain cyan there.
//
// usage: make_title <ZAVO-ART.5> [<preview.ppm>]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
enum Colour : std::uint8_t { Blue = 0, Cyan = 1, Magenta = 2, White = 3 };

// Drawn in screen coordinates; the title places the picture one pixel right and down.
struct Canvas {
  std::array<std::uint8_t, kWidth * kHeight> pixels{};

  void Set(int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels[y * kWidth + x] = c;
  }
  Colour Get(int x, int y) const {
    return (x >= 0 && y >= 0 && x < kWidth && y < kHeight) ? Colour(pixels[y * kWidth + x]) : Blue;
  }

  // Fills every pixel for which inside(x, y) holds; `shade` mixes in a second colour as a
  // checkerboard (CGA's way of a half tone) where shade(x, y) holds.
  template <typename Inside>
  void Fill(Inside inside, Colour c) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (inside(x, y)) Set(x, y, c);
  }
  void Ellipse(double cx, double cy, double rx, double ry, Colour c) {
    Fill([&](int x, int y) { return Sq((x - cx) / rx) + Sq((y - cy) / ry) <= 1.0; }, c);
  }
  void Dither(double cx, double cy, double rx, double ry, Colour c) {
    Fill([&](int x, int y) { return (x + y) % 2 == 0 && Sq((x - cx) / rx) + Sq((y - cy) / ry) <= 1.0; }, c);
  }
  void Ring(double cx, double cy, double rx, double ry, double width, Colour c) {
    Fill([&](int x, int y) {
      const double d = Sq((x - cx) / rx) + Sq((y - cy) / ry);
      const double inner = Sq((x - cx) / (rx - width)) + Sq((y - cy) / (ry - width));
      return d <= 1.0 && inner > 1.0;
    }, c);
  }
  // A stroke of `width` pixels between two points.
  void Stroke(double x1, double y1, double x2, double y2, double width, Colour c) {
    Fill([&](int x, int y) { return DistanceToSegment(x, y, x1, y1, x2, y2) <= width / 2; }, c);
  }
  // A quadratic curve through the control point, drawn as short strokes.
  void Curve(double x1, double y1, double cx, double cy, double x2, double y2, double width, Colour c) {
    constexpr int kSteps = 24;
    double px = x1, py = y1;
    for (int i = 1; i <= kSteps; ++i) {
      const double t = double(i) / kSteps;
      const double x = Sq(1 - t) * x1 + 2 * (1 - t) * t * cx + t * t * x2;
      const double y = Sq(1 - t) * y1 + 2 * (1 - t) * t * cy + t * t * y2;
      Stroke(px, py, x, y, width, c);
      px = x;
      py = y;
    }
  }

  static double Sq(double v) { return v * v; }
  static double DistanceToSegment(double x, double y, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((x - x1) * dx + (y - y1) * dy) / length, 0.0, 1.0);
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
  }
};

// An eighth note: a head, a stem and a flag.
void Note(Canvas& canvas, int x, int y, Colour c) {
  canvas.Ellipse(x, y, 5, 3.6, c);
  canvas.Stroke(x + 4.5, y - 1, x + 4.5, y - 22, 1.6, c);
  canvas.Curve(x + 4.5, y - 22, x + 12, y - 15, x + 10, y - 7, 1.6, c);
}

// Two notes under one beam.
void BeamedNotes(Canvas& canvas, int x, int y, Colour c) {
  canvas.Ellipse(x, y, 5, 3.6, c);
  canvas.Ellipse(x + 18, y - 4, 5, 3.6, c);
  canvas.Stroke(x + 4.5, y - 1, x + 4.5, y - 22, 1.6, c);
  canvas.Stroke(x + 22.5, y - 5, x + 22.5, y - 26, 1.6, c);
  canvas.Stroke(x + 4.5, y - 22, x + 22.5, y - 26, 3.2, c);
}

void Twinkle(Canvas& canvas, int x, int y, int size, Colour c) {
  for (int i = -size; i <= size; ++i) {
    canvas.Set(x + i, y, c);
    canvas.Set(x, y + i, c);
  }
}

// Wild hair: a cloud of white puffs on the side of the head, with magenta curls in it.
void Hair(Canvas& canvas, double rootX, double rootY, int side) {
  struct Puff { double dx, dy, r; };
  static constexpr Puff kPuffs[] = {{0, -40, 15}, {-14, -22, 17}, {-24, 0, 18}, {-22, 24, 16},
                                    {-10, 42, 13}, {6, -8, 14},   {-34, -30, 12}, {-40, 10, 12},
                                    {-36, 36, 10}, {2, 58, 10},   {-18, -48, 10}};
  for (const Puff& p : kPuffs) canvas.Ellipse(rootX - side * p.dx, rootY + p.dy, p.r, p.r * 0.9, White);
  static constexpr Puff kCurls[] = {{-16, -24, 8}, {-26, 4, 8}, {-18, 28, 7}, {-36, -28, 5}, {-38, 14, 5}};
  for (const Puff& p : kCurls) {
    const double x = rootX - side * p.dx, y = rootY + p.dy;
    canvas.Curve(x - side * p.r, y, x, y - p.r * 1.4, x + side * p.r, y - p.r * 0.2, 1.2, Magenta);
  }
}

void Eye(Canvas& canvas, double cx, double cy, double lookX) {
  canvas.Ellipse(cx, cy, 15, 11, Blue);
  canvas.Ellipse(cx, cy, 13, 9, White);
  canvas.Ellipse(cx + lookX, cy + 1, 6, 6, Blue);
  canvas.Ellipse(cx + lookX - 2, cy - 1, 1.6, 1.6, White);
  canvas.Curve(cx - 15, cy + 6, cx, cy + 16, cx + 15, cy + 6, 1.2, Blue);  // lower lid
}

Canvas Draw() {
  Canvas c;
  constexpr double kHeadX = 168, kHeadY = 88;

  // Stars and notes around the head; rows 1 to 4 carry the key legend, so nothing goes there.
  for (const auto [x, y, s] : {std::array{22, 50, 2}, {60, 130, 1}, {14, 160, 2}, {296, 150, 1},
                               {250, 172, 1}, {84, 178, 1}, {304, 58, 2}})
    Twinkle(c, x, y, s, White);
  Note(c, 22, 92, White);
  BeamedNotes(c, 34, 150, Magenta);

  // The hair behind the head, then the ears and the head.
  Hair(c, kHeadX - 84, kHeadY - 10, -1);
  Hair(c, kHeadX + 84, kHeadY - 10, +1);
  for (int side : {-1, 1}) {
    c.Ellipse(kHeadX + side * 88, kHeadY + 14, 13, 20, Cyan);
    c.Curve(kHeadX + side * 86, kHeadY + 2, kHeadX + side * 94, kHeadY + 14, kHeadX + side * 86, kHeadY + 26, 2, Magenta);
  }
  c.Ellipse(kHeadX, kHeadY, 90, 100, Cyan);
  // The shadow side of the head, in half tone.
  c.Fill([&](int x, int y) {
    const bool inHead = Canvas::Sq((x - kHeadX) / 90) + Canvas::Sq((y - kHeadY) / 100) <= 1.0;
    const bool inLit = Canvas::Sq((x - kHeadX + 7) / 89) + Canvas::Sq((y - kHeadY + 5) / 100) <= 1.0;
    return inHead && !inLit && (x + y) % 2 == 0;
  }, Blue);
  // A shine on the bald top, left and well clear of the eyebrows.
  c.Curve(104, 32, 110, 18, 124, 10, 2.4, White);

  // Eyes under the eyebrows' reach, both looking up at the moving brows' side.
  Eye(c, 138, 62, -3);
  Eye(c, 191, 65, 3);

  // The nose: a round magenta tip with a shine.
  c.Ellipse(164, 106, 13, 11, Magenta);
  c.Ellipse(159, 102, 3, 2.4, White);

  // Cheeks in half tone.
  c.Dither(112, 112, 15, 11, Magenta);
  c.Dither(222, 114, 15, 11, Magenta);

  // Singing mouth: dark inside, a row of teeth, a tongue.
  c.Ellipse(166, 150, 26, 21, Blue);
  c.Fill([&](int x, int y) { return y < 139 && Canvas::Sq((x - 166) / 24.0) + Canvas::Sq((y - 150) / 19.0) <= 1.0; }, White);
  c.Ellipse(166, 163, 15, 7, Magenta);
  c.Ring(166, 150, 27, 22, 2, Magenta);

  // The moustache, white and bushy, curling up at both ends.
  for (int side : {-1, 1}) {
    c.Curve(166, 120, 166 + side * 20, 132, 166 + side * 38, 124, 12, White);
    c.Curve(166 + side * 36, 126, 166 + side * 50, 122, 166 + side * 48, 110, 6, White);
    c.Curve(166 + side * 6, 122, 166 + side * 20, 129, 166 + side * 32, 124, 1.2, Magenta);
  }

  // A dimple on the chin.
  c.Curve(158, 180, 166, 185, 174, 180, 1.2, Blue);

  // The right hand in a white glove, holding the baton up at the side of the head.
  c.Stroke(286, 176, 292, 200, 18, Magenta);  // the sleeve
  c.Stroke(287, 166, 289, 176, 20, White);    // its cuff
  c.Stroke(293, 140, 311, 30, 2.2, White);    // the baton
  c.Ellipse(311, 30, 2.5, 2.5, White);
  c.Ellipse(290, 152, 12, 13, White);         // the fist
  c.Ellipse(298, 142, 5, 7, White);           // the thumb round the baton
  for (int k = 0; k < 3; ++k) c.Curve(279, 146 + k * 6, 284, 147 + k * 6, 288, 146 + k * 6, 1, Blue);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_title <ZAVO-ART.5> [<preview.ppm>]\n");
    return 2;
  }
  const Canvas canvas = Draw();
  // The image's pixel (x, y) shows at screen pixel (x + 1, y + 1).
  constexpr int kRowBytes = kWidth / 4;
  std::vector<std::uint8_t> data{kWidth * 2 & 0xFF, kWidth * 2 >> 8, kHeight & 0xFF, kHeight >> 8};
  for (int y = 0; y < kHeight; ++y)
    for (int byte = 0; byte < kRowBytes; ++byte) {
      std::uint8_t packed = 0;
      for (int k = 0; k < 4; ++k) packed |= canvas.Get(byte * 4 + k + 1, y + 1) << (6 - 2 * k);
      data.push_back(packed);
    }
  const std::size_t n = data.size();
  std::vector<std::uint8_t> file{0xFD, 0x00, 0xB8, 0x00, 0x00, static_cast<std::uint8_t>(n),
                                 static_cast<std::uint8_t>(n >> 8)};
  file.insert(file.end(), data.begin(), data.end());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) {
    std::fprintf(stderr, "make_title: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc > 2) {
    // Blue background and palette 1, as the title shows it.
    static constexpr std::uint8_t kRgb[4][3] = {{0, 0, 170}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}};
    std::ofstream ppm(argv[2], std::ios::binary);
    ppm << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ppm.write(reinterpret_cast<const char*>(kRgb[canvas.Get(x, y)]), 3);
  }
  return 0;
}
