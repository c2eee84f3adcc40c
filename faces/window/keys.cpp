/*
 * Turns SDL key presses and typed UTF-8 text into DOS key strings: one CP437 character, or a zero
 * byte and a scan code for keys that have no character. TranslateKeyDown answers Kind::None for
 * printable keys, which are left to TranslateText. The two must not overlap, or one press would be
 * typed twice.
 */
#include "faces/window/keys.h"

#include <SDL.h>

#include "platform/cp437.h"

namespace zavo::window {

namespace {

// The initialiser list keeps the zero byte; a C string literal would end at it and give an empty
// key.
std::string Extended(char scanCode) { return std::string{'\0', scanCode}; }

// The upper half is searched from 0x80 up, so the lowest matching code wins; -1 means CP437 has no
// such character.
int UnicodeToCp437(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  for (int code = 0x80; code < 0x100; ++code)
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == character) return code;
  return -1;
}

}  // namespace

WindowKey TranslateKeyDown(std::int32_t keycode, std::uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {WindowKey::Kind::ToggleFullScreen, {}};
      return WindowKey::Of("\r");
    case SDLK_ESCAPE: return WindowKey::Of("\x1B");
    case SDLK_BACKSPACE: return WindowKey::Of("\b");
    case SDLK_TAB: return WindowKey::Of(shift ? Extended('\x0F') : "\t");
    case SDLK_UP: return WindowKey::Of(Extended('H'));
    case SDLK_DOWN: return WindowKey::Of(Extended('P'));
    case SDLK_LEFT: return WindowKey::Of(Extended('K'));
    case SDLK_RIGHT: return WindowKey::Of(Extended('M'));
    case SDLK_PAGEUP: return WindowKey::Of(Extended('I'));
    case SDLK_PAGEDOWN: return WindowKey::Of(Extended('Q'));
    case SDLK_HOME: return WindowKey::Of(Extended('G'));
    case SDLK_END: return WindowKey::Of(Extended('O'));
    case SDLK_INSERT: return WindowKey::Of(Extended('R'));
    case SDLK_DELETE: return WindowKey::Of(Extended('S'));
    case SDLK_F11: return WindowKey::Of(Extended('\x85'));
    case SDLK_F12:
    case SDLK_PRINTSCREEN: return {WindowKey::Kind::PrintScreen, {}};
    default: break;
  }
  // Scan codes run from 59 for F1 to 68 for F10; F3 gives 61. F11 does not continue the row and
  // has its own case above.
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10)
    return WindowKey::Of(Extended(static_cast<char>(59 + (keycode - SDLK_F1))));
  // With Num Lock on, the keypad digits fall through to the empty result and are left to arrive as
  // text.
  if (!numLock) {
    // The keypad without Num Lock is the cursor block, as on the PC.
    switch (keycode) {
      case SDLK_KP_8: return WindowKey::Of(Extended('H'));
      case SDLK_KP_2: return WindowKey::Of(Extended('P'));
      case SDLK_KP_4: return WindowKey::Of(Extended('K'));
      case SDLK_KP_6: return WindowKey::Of(Extended('M'));
      case SDLK_KP_9: return WindowKey::Of(Extended('I'));
      case SDLK_KP_3: return WindowKey::Of(Extended('Q'));
      case SDLK_KP_7: return WindowKey::Of(Extended('G'));
      case SDLK_KP_1: return WindowKey::Of(Extended('O'));
      default: break;
    }
  }
  // Ctrl with a letter gives the control character (Ctrl+C 3, Ctrl+P 16), never text.
  if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z)
    return WindowKey::Of(std::string(1, static_cast<char>(keycode - SDLK_a + 1)));
  return {};
}

std::string TranslateText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // The mask keeps the lead byte's data bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For "é"
    // (C3 A9), C3 gives 3, and the loop makes it 3 << 6 | 0x29 = 0xE9.
    char32_t character = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = length > 1 || byte < 0x80;
    for (int k = 1; k < length; ++k) {
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // After a malformed sequence only one byte is skipped, so a good character right behind it is
    // still found.
    i += valid ? length : 1;
    // Control characters are dropped here because Enter, Tab and the like come from
    // TranslateKeyDown.
    if (!valid || character < 0x20 || character == 0x7F) continue;
    const int code = UnicodeToCp437(character);
    if (code > 0) out += static_cast<char>(code);
  }
  return out;
}

}  // namespace zavo::window
