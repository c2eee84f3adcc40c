// The window face on SDL's offscreen driver: what it shows and the keys it hands on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "faces/headless/headless.h"
#include "faces/window/png.h"
#include "faces/window/render.h"
#include "faces/window/window_host.h"
#include "machine/graphics.h"
#include "machine/machine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// SDL's video drivers and the system libraries they load keep a few allocations for the life of
// the process; they are not ours to free.
struct LibraryAllocations {
  // The leak checker ignores what this thread allocates between the two calls, so they must stay
  // paired.
  LibraryAllocations() { __lsan_disable(); }
  ~LibraryAllocations() { __lsan_enable(); }
};
#else
// Empty without the sanitizer, so that the fixture can hold a member of this type in either build.
struct LibraryAllocations {};
#endif

namespace zavo::window {
namespace {

// Rows follow one another without gaps, so a pixel's index is y times the frame width plus x.
std::uint32_t At(const Frame& frame, int x, int y) { return frame[y * kFrameWidth + x]; }

// The low half of the attribute is the ink and the high half the paper: 0x1E is 14 on 1. Code 219
// fills its cell, so both corners show ink, while the blank shows just its paper, 4. Cell 1 covers
// x 0 to 15 and cell 2 x 16 to 31.
TEST(RenderScreen, FortyColumnCellsAreSixteenPixelsWideInTheirColours) {
  auto video = std::make_unique<machine::Video>();
  video->columns = 40;
  video->At(1, 1) = {219, 0x1E};  // "█" yellow on blue
  video->At(1, 2) = {' ', 0x4F};  // blank, red paper
  auto frame = std::make_unique<Frame>();
  RenderScreen(*video, *frame);
  EXPECT_EQ(At(*frame, 0, 0), PcColour(14));
  EXPECT_EQ(At(*frame, 15, 15), PcColour(14));
  EXPECT_EQ(At(*frame, 16, 0), PcColour(4));
  EXPECT_EQ(At(*frame, 31, 15), PcColour(4));
  EXPECT_EQ(At(*frame, 32, 0), PcColour(0));  // default cell: light grey on black
}

// Cell 80 starts at x = 79 * 8 = 632 and row 25 at y = 24 * 16 = 384. x = 631 is still column 79,
// which was left black.
TEST(RenderScreen, EightyColumnsFillTheWidthAtOnePixelAGlyphColumn) {
  auto video = std::make_unique<machine::Video>();
  video->columns = 80;
  video->At(25, 80) = {219, 0x0A};
  auto frame = std::make_unique<Frame>();
  RenderScreen(*video, *frame);
  EXPECT_EQ(At(*frame, 639, 399), PcColour(10));
  EXPECT_EQ(At(*frame, 632, 384), PcColour(10));
  EXPECT_EQ(At(*frame, 631, 384), PcColour(0));
}

// Pixel 0 covers frame pixels (0, 0) to (1, 1), so x = 2 already shows pixel 1, whose value 0
// takes the background colour 1. The last of the 320 by 200 pixels ends at (639, 399).
TEST(RenderScreen, GraphicsPixelsAreDoubledInThePaletteColours) {
  auto video = std::make_unique<machine::Video>();
  machine::EnterGraphicsMode(*video);
  machine::SetGraphicsColours(*video, 1, 1);
  video->pixels[0] = 2;
  video->pixels[199 * 320 + 319] = 3;
  auto frame = std::make_unique<Frame>();
  RenderScreen(*video, *frame);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 1}}) EXPECT_EQ(At(*frame, x, y), PcColour(13));
  EXPECT_EQ(At(*frame, 2, 0), PcColour(1));
  EXPECT_EQ(At(*frame, 639, 399), PcColour(15));
}

TEST(WritePng, WritesAValidHeaderWithTheSize) {
  const std::string path = testing::TempDir() + "/zavo-window-test.png";
  // Integer division gives 23338 pixels, used as 4667 rows of 5. Even at three bytes a pixel that
  // is 70005 bytes, above the 65535 that a stored deflate block can hold.
  std::vector<std::uint32_t> pixels(70000 / 3 + 5, 0xFF336699);  // more than one stored block
  ASSERT_TRUE(WritePng(path, 5, static_cast<int>(pixels.size() / 5), pixels.data()));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes and the IHDR chunk 25, which makes 33. The chunk's type follows
  // its 4-byte length at offset 12 and its width fills bytes 16 to 19. IEND is followed by its
  // 4-byte checksum, hence the 8 from the end.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 5);  // width, big-endian
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  std::remove(path.c_str());
}

class WindowHostTest : public ::testing::Test {
 protected:
  // SDL reads the driver names when its video starts, so they are set before Open. A skip leaves
  // host_ null, and TearDown then returns early.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL drivers to load (and leak) in a test
    std::string why;
    host_ = WindowHost::Open(40, why);
    if (host_ == nullptr) GTEST_SKIP() << "no offscreen video: " << why;
    host_->onClose = [this] { ++closed_; };
    machine_ = &machine::ResetMachine(*host_, machine::Clock::Virtual(0.0));
  }
  void TearDown() override {
    if (host_ == nullptr) return;
    // The machine was last reset onto the window host. It is moved to headless_ first, so that it
    // is not left on a host that is about to be destroyed.
    machine::ResetMachine(headless_, machine::Clock::Virtual(0.0));
    host_.reset();
  }

  void PushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }

  // Declared first, so it is constructed before host_ and destroyed after it.
  LibraryAllocations ignored_;  // for as long as SDL's video runs
  headless::HeadlessHost headless_;
  std::unique_ptr<WindowHost> host_;
  machine::Machine* machine_ = nullptr;
  int closed_ = 0;
};

// One Idle call takes in all five queued events. The expected strings are given a length because
// they begin with a NUL, and ';' is 59, the code for F1.
TEST_F(WindowHostTest, KeysAndTextReachTheKeyboardBufferInOrder) {
  PushKey(SDLK_UP, KMOD_NONE);
  PushText("a");
  PushKey(SDLK_c, KMOD_LCTRL);
  PushKey(SDLK_F12, KMOD_NONE);  // the screen print never reaches the program
  PushKey(SDLK_F1, KMOD_NONE);
  host_->Idle(*machine_, 0.01);
  EXPECT_EQ(machine_->keyboard.Pop(), std::string("\0H", 2));
  EXPECT_EQ(machine_->keyboard.Pop(), "a");
  EXPECT_EQ(machine_->keyboard.Pop(), "\x03");
  EXPECT_EQ(machine_->keyboard.Pop(), std::string("\0;", 2));
  EXPECT_TRUE(machine_->keyboard.Empty());
}

TEST_F(WindowHostTest, ClosingTheWindowCallsOnClose) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  host_->Idle(*machine_, 0.01);
  EXPECT_EQ(closed_, 1);
}

TEST_F(WindowHostTest, ShowsTheScreenOnceIdle) {
  machine_->video.At(1, 1) = {219, 0x0C};
  ++machine_->video.generation;
  host_->Idle(*machine_, 0.001);
  // (3, 3) lies inside the first cell, 16 pixels square at 40 columns, and the full block shows
  // the ink 12 there.
  EXPECT_EQ(At(host_->Shown(), 3, 3), PcColour(12));
}

}  // namespace
}  // namespace zavo::window
