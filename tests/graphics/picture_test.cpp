// The picture file: what loads, what is refused, and where a loaded picture's pixels go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "faces/headless/headless.h"
#include "machine/graphics.h"
#include "machine/machine.h"
#include "platform/graphics.h"

namespace zavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture file: header with `length` (the real data length unless given), then the data:
// width in bits, height, rows.
Bytes PictureFile(int widthBits, int height, const Bytes& rows, int length = -1,
                  std::uint8_t signature = 0xFD) {
  // Width and height go in low byte first: a width of 640 (0x0280) becomes 0x80, 0x02.
  Bytes data{static_cast<std::uint8_t>(widthBits), static_cast<std::uint8_t>(widthBits >> 8),
             static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8)};
  data.insert(data.end(), rows.begin(), rows.end());
  // The length counts the four size bytes as well as the rows, so 6 bits by 2 rows of one byte
  // gives 6. A negative `length` means the real count; passing another value makes a header that
  // disagrees with its data.
  const int n = length < 0 ? static_cast<int>(data.size()) : length;
  // The header is 7 bytes long, with the data length in bytes 5 and 6, low byte first. The data
  // therefore starts at offset 7.
  const Bytes header{signature, 0x00, 0xB8, 0x00, 0x00, static_cast<std::uint8_t>(n),
                     static_cast<std::uint8_t>(n >> 8)};
  Bytes file(header.size() + data.size());
  std::copy(header.begin(), header.end(), file.begin());
  std::copy(data.begin(), data.end(), file.begin() + static_cast<std::ptrdiff_t>(header.size()));
  return file;
}

Picture Parse(const Bytes& file) { return ParsePicture(file.data(), file.size()); }

TEST(ParsePicture, ReadsWidthHeightAndRows) {
  // 3 pixels wide (6 bits, one byte a row), 2 rows.
  const Picture picture = Parse(PictureFile(6, 2, {0b01101100, 0b11000000}));
  ASSERT_TRUE(picture.loaded);
  EXPECT_EQ(picture.widthBits, 6);
  EXPECT_EQ(picture.height, 2);
  // The size covers the rows without the four size bytes: 6 bits round up to one byte a row, times
  // 2 rows. The raster likewise starts at the first row.
  EXPECT_EQ(picture.size, 2);
  EXPECT_EQ(picture.raster[0], 0b01101100);
}

TEST(ParsePicture, FullScreenAndTheLargestBufferLoad) {
  // 640 bits are 320 pixels at 2 bits each, or 80 bytes a row, so 200 rows need 16000 bytes.
  EXPECT_TRUE(Parse(PictureFile(640, 200, Bytes(16000, 0x55))).loaded);
  // 4 + 80 * 249 = 19924 bytes, padded to exactly the 20000 of the buffer.
  EXPECT_TRUE(Parse(PictureFile(640, 249, Bytes(19996, 0xAA))).loaded);
}

// The text in `what` is printed when a case fails, because the generated test names carry just an
// index.
struct BadCase {
  const char* what;
  Bytes file;
};

class BadPictureTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPictureTest, IsRefused) { EXPECT_FALSE(Parse(GetParam().file).loaded) << GetParam().what; }

// Each file breaks one rule. A height of 250 makes 4 + 20000 = 20004 bytes, just over the 20000 of
// the buffer; a length of 3 does not even cover the four size bytes; 640 by 200 needs 16000 row
// bytes and gets 100. The largest sizes ask for 8192 * 65535 bytes, a product that must not wrap
// to something small. Test names are built from the index because gtest allows no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadPictureTest,
    ::testing::Values(
        BadCase{"empty", {}},
        BadCase{"header cut short", {0xFD, 0, 0, 0, 0, 8}},
        BadCase{"wrong signature", PictureFile(8, 1, {0xFF, 0xFF}, -1, 0x42)},
        BadCase{"data longer than the buffer", PictureFile(640, 250, Bytes(20000, 0))},
        BadCase{"length promises more than the file holds", PictureFile(8, 2, {1, 2}, 100)},
        BadCase{"length too short for width and height", PictureFile(8, 1, {1}, 3)},
        BadCase{"rows need more bytes than the data", PictureFile(640, 200, Bytes(100, 0))},
        BadCase{"largest width and height", PictureFile(0xFFFF, 0xFFFF, Bytes(100, 0))},
        BadCase{"zero width", PictureFile(0, 10, Bytes(10, 0))},
        BadCase{"zero height", PictureFile(8, 0, {})}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class PicturePutTest : public ::testing::Test {
 protected:
  // The machine must be reset before the switch to graphics, since the mode belongs to the
  // machine's video. A failed assertion here keeps the test body from running on a text screen.
  void SetUp() override {
    machine::ResetMachine(host_, machine::Clock::Virtual(0.0));
    ASSERT_TRUE(SetGraphicsScreen());
  }
  const machine::Video& Screen() const { return machine::TheMachine().video; }
  // Pixels are stored row after row, one element each, with coordinates counted from 0.
  int PixelAt(int x, int y) const { return Screen().pixels[y * machine::kGraphicsWidth + x]; }

  headless::HeadlessHost host_;
};

TEST_F(PicturePutTest, PixelsLandAtThePositionLeftmostInTheHighBits) {
  // Row 0: colours 1 2 3 0 1; row 1: 3 3 0 0 2 (10 bits: two bytes a row).
  const Picture picture = Parse(PictureFile(10, 2, {0b01101100, 0b01000000, 0b11110000, 0b10000000}));
  ASSERT_TRUE(picture.loaded);
  // Drawing at (1, 1) instead of the corner shows that the position is honoured: row 0 and column
  // 0 must stay empty.
  PutPicture(1, 1, picture);
  // 0b01101100 splits into 01 10 11 00, which is 1 2 3 0, and the top two bits of the next byte
  // give the fifth pixel, 1. The second row starts at a fresh byte: 11 11 00 00, then 10.
  const int expected[2][5] = {{1, 2, 3, 0, 1}, {3, 3, 0, 0, 2}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(1 + x, 1 + y), expected[y][x]) << x << "," << y;
  EXPECT_EQ(PixelAt(6, 1), 0);  // the padding bits are not pixels
  EXPECT_EQ(PixelAt(0, 0), 0);
}

TEST_F(PicturePutTest, PicturesReachingPastTheScreenAreClipped) {
  // With all bits set each pixel has colour 3, so counting the 3s on the screen measures the
  // visible area.
  const Picture full = Parse(PictureFile(640, 200, Bytes(16000, 0xFF)));
  ASSERT_TRUE(full.loaded);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{319, 199}, std::pair{-300, -150}, std::pair{5000, 10}}) {
    // Without this the pixels of the previous position would be counted too.
    machine::TheMachine().video.pixels.fill(0);
    PutPicture(x, y, full);
    // What is left to the right of x, less what is cut off on the left. For x = -300 that is 320 -
    // 300 = 20 columns and for y = -150 it is 50 rows, so 1000 pixels; (319, 199) leaves one pixel
    // and x = 5000 none.
    const int visibleWidth = std::clamp(320 - std::max(x, 0), 0, 320) - std::max(-x, 0);
    const int visibleHeight = std::clamp(200 - std::max(y, 0), 0, 200) - std::max(-y, 0);
    const auto lit = std::count(Screen().pixels.begin(), Screen().pixels.end(), 3);
    EXPECT_EQ(lit, std::max(visibleWidth, 0) * std::max(visibleHeight, 0)) << x << "," << y;
  }
}

TEST_F(PicturePutTest, NothingIsDrawnForARefusedPicture) {
  PutPicture(0, 0, Picture{});
  EXPECT_EQ(std::count(Screen().pixels.begin(), Screen().pixels.end(), 0), 320 * 200);
}

// Gives each test an empty folder of its own as the current directory, because LoadPicture is
// called with a bare file name.
class PictureFileTest : public PicturePutTest {
 protected:
  void SetUp() override {
    // The override replaces the base version, so the machine and the graphics screen have to be
    // set up by this call.
    PicturePutTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("zavo-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // Must be read before the change of directory, or TearDown could not go back.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Leave the folder first: some systems refuse to remove a current directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  // Opening for output truncates, so a second Write replaces a longer file completely. The
  // temporary stream closes at the end of the statement, which puts the bytes on disk before the
  // next load.
  static void Write(const char* name, const Bytes& bytes) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::filesystem::path folder_, previous_;
};

TEST_F(PictureFileTest, MissingFileIsRefused) { EXPECT_FALSE(LoadPicture("ZAVO-ART.5").loaded); }

TEST_F(PictureFileTest, FoundWithoutRegardToCase) {
  // The name on disk is in lower case while the request is in upper case, which a case-sensitive
  // file system would not match by itself.
  Write("zavo-art.5", PictureFile(8, 1, {0xE4, 0x00}));
  const Picture picture = LoadPicture("ZAVO-ART.5");
  ASSERT_TRUE(picture.loaded);
  EXPECT_EQ(picture.raster[0], 0xE4);
}

TEST_F(PictureFileTest, TrailingBytesAfterTheDataAreHarmlessButAnOversizedLengthIsNot) {
  Bytes good = PictureFile(8, 1, {0x1B, 0x00});
  // The header still says 6 bytes of data, so a file of more than 30000 bytes loads: the length
  // field counts, not the file size.
  good.resize(good.size() + 30000, 0x77);
  Write("ZAVO-ART.5", good);
  EXPECT_TRUE(LoadPicture("ZAVO-ART.5").loaded);
  // Here the length is truthful, 4 + 30000, and is refused for exceeding the 20000-byte buffer.
  Write("ZAVO-ART.5", PictureFile(640, 200, Bytes(30000, 0x77), 30004));
  EXPECT_FALSE(LoadPicture("ZAVO-ART.5").loaded);
}

TEST_F(PictureFileTest, AFolderInPlaceOfTheFileIsRefused) {
  std::filesystem::create_directory("ZAVO-ART.5");
  EXPECT_FALSE(LoadPicture("ZAVO-ART.5").loaded);
}

// The shipped title picture: it loads, fills the screen, and its figure leaves room for the
// lines the title draws and moves (pixel colour 1 around them, so the resting position blends).
TEST(TitlePicture, ShippedPictureFitsTheTitle) {
  std::ifstream in(std::string(ZAVO_GAME_DIR) + "/ZAVO-ART.5", std::ios::binary);
  ASSERT_TRUE(in) << "the build makes ZAVO-ART.5 in the game folder";
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Picture picture = ParsePicture(bytes.data(), bytes.size());
  ASSERT_TRUE(picture.loaded);
  EXPECT_EQ(picture.widthBits, 640);
  EXPECT_EQ(picture.height, 200);
  // A separate Video on the heap, so this test needs neither a host nor the shared machine.
  auto video = std::make_unique<machine::Video>();
  machine::EnterGraphicsMode(*video);
  machine::PutRaster(*video, 1, 1, picture.widthBits, picture.height, picture.raster.data(), picture.size);
  int cyan = 0, all = 0;
  // The area is 81 by 44 pixels, 3564 in total, so more than 60 percent means at least 2139 of
  // colour 1. Comparing multiples keeps the check in whole numbers.
  for (int y = 7; y <= 50; ++y)
    for (int x = 130; x <= 210; ++x, ++all) cyan += video->pixels[y * 320 + x] == 1;
  EXPECT_GT(cyan * 10, all * 6) << "the area of the moving lines should be mostly colour 1";
}

}  // namespace
}  // namespace zavo
