// Window keyboard events turned into the PC keyboard's key strings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zavo::window {

struct WindowKey {
  enum class Kind { None, Key, PrintScreen, ToggleFullScreen };
  Kind kind = Kind::None;
  std::string key;  // the DOS key string when kind == Key

  static WindowKey Of(std::string key) { return {Kind::Key, std::move(key)}; }
  bool operator==(const WindowKey&) const = default;
};

// A key press (SDL key code and modifier bits). Printable characters are not keys here: they
// come as text (TranslateText), so that the keyboard layout and Shift are honoured.
WindowKey TranslateKeyDown(std::int32_t keycode, std::uint16_t modifiers);

// Text typed (UTF-8) as CP437 characters, one key each; characters without a CP437 code dropped.
std::string TranslateText(std::string_view utf8);

}  // namespace zavo::window
