// Window keys as the PC keyboard's key strings.
#include <gtest/gtest.h>

#include <SDL.h>

#include "faces/window/keys.h"

namespace zavo::window {
namespace {

// The initializer list keeps the leading NUL, which a plain string literal argument would end at.
// Ext(59) is a NUL and ';', the two bytes expected for F1, and F5 and F10 follow on at 63 and 68.
std::string Ext(char scan) { return std::string{'\0', scan}; }

struct KeyCase {
  SDL_Keycode keycode;
  Uint16 modifiers;
  WindowKey expected;
};

class KeyDownTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTest, Translates) {
  const KeyCase c = GetParam();
  EXPECT_EQ(TranslateKeyDown(c.keycode, c.modifiers), c.expected)
      << SDL_GetKeyName(c.keycode) << " modifiers " << c.modifiers;
}

// A default WindowKey is the answer for a key-down that yields nothing. Letters must give it,
// since they also arrive as text and would otherwise be entered twice.
const WindowKey kNone{};
const WindowKey kPrint{WindowKey::Kind::PrintScreen, {}};
const WindowKey kFull{WindowKey::Kind::ToggleFullScreen, {}};

// With Ctrl a letter becomes its place in the alphabet, so c is 3 and p is 16 (0x10), and either
// Ctrl key will do.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(
        KeyCase{SDLK_UP, KMOD_NONE, WindowKey::Of(Ext('H'))}, KeyCase{SDLK_DOWN, KMOD_NONE, WindowKey::Of(Ext('P'))},
        KeyCase{SDLK_LEFT, KMOD_NONE, WindowKey::Of(Ext('K'))}, KeyCase{SDLK_RIGHT, KMOD_NONE, WindowKey::Of(Ext('M'))},
        KeyCase{SDLK_PAGEUP, KMOD_NONE, WindowKey::Of(Ext('I'))},
        KeyCase{SDLK_PAGEDOWN, KMOD_NONE, WindowKey::Of(Ext('Q'))},
        KeyCase{SDLK_F1, KMOD_NONE, WindowKey::Of(Ext(59))}, KeyCase{SDLK_F5, KMOD_NONE, WindowKey::Of(Ext(63))},
        KeyCase{SDLK_F10, KMOD_NONE, WindowKey::Of(Ext(68))},
        KeyCase{SDLK_RETURN, KMOD_NONE, WindowKey::Of("\r")}, KeyCase{SDLK_KP_ENTER, KMOD_NONE, WindowKey::Of("\r")},
        KeyCase{SDLK_ESCAPE, KMOD_NONE, WindowKey::Of("\x1B")},
        KeyCase{SDLK_BACKSPACE, KMOD_NONE, WindowKey::Of("\b")},
        KeyCase{SDLK_c, KMOD_LCTRL, WindowKey::Of("\x03")}, KeyCase{SDLK_p, KMOD_RCTRL, WindowKey::Of("\x10")},
        KeyCase{SDLK_RETURN, KMOD_LALT, kFull},  // full screen, never an Enter
        KeyCase{SDLK_F12, KMOD_NONE, kPrint}, KeyCase{SDLK_PRINTSCREEN, KMOD_NONE, kPrint},
        KeyCase{SDLK_KP_8, KMOD_NONE, WindowKey::Of(Ext('H'))},  // keypad without Num Lock
        KeyCase{SDLK_KP_8, KMOD_NUM, kNone},                     // with it: the digit, as text
        KeyCase{SDLK_a, KMOD_NONE, kNone},                       // letters come as text
        KeyCase{SDLK_a, KMOD_LSHIFT, kNone}, KeyCase{SDLK_LSHIFT, KMOD_LSHIFT, kNone}));

// The input is UTF-8 and the result has one byte a character in code page 437, so the four bytes
// of "é½" become two.
TEST(TranslateText, KeepsCaseAndTurnsUnicodeIntoTheCodePage) {
  EXPECT_EQ(TranslateText("aZ;1 "), "aZ;1 ");
  EXPECT_EQ(TranslateText("ä"), "\x84");
  EXPECT_EQ(TranslateText("é½"), "\x82\xAB");
}

TEST(TranslateText, DropsWhatTheCodePageCannotShowAndBrokenBytes) {
  EXPECT_EQ(TranslateText("€"), "");
  EXPECT_EQ(TranslateText("a\xC3"), "a");      // cut short
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(TranslateText("\x80" "b"), "b");   // a stray continuation byte
  EXPECT_EQ(TranslateText("\x1B\x7F"), "");     // control characters are keys, not text
}

}  // namespace
}  // namespace zavo::window
