// Terminal input turned into the PC keyboard's key strings.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zavo::terminal {

struct DecodedKey {
  enum class Kind { None, Key, PrintScreen };
  Kind kind = Kind::None;
  std::string key;  // the DOS key string when kind == Key

  static DecodedKey Of(std::string key) { return {Kind::Key, std::move(key)}; }
  bool operator==(const DecodedKey&) const = default;
};

// A curses key code (from get_wch with KEY_CODE_YES): arrows, function keys, keypad.
DecodedKey DecodeCursesKey(int code);

// An ordinary character from the terminal (already UTF-8 decoded by curses).
DecodedKey DecodeCharacter(char32_t character);

// A raw escape sequence that curses did not know (a terminal description that does not match
// the terminal): `rest` is what followed ESC. `used` receives how many characters of `rest`
// the sequence took; 0 means `rest` does not start a sequence (ESC stands alone).
DecodedKey DecodeEscapeSequence(std::string_view rest, std::size_t& used);

// The code page 437 byte of a Unicode character, or -1 when the code page has none.
int UnicodeToCp437(char32_t character);

}  // namespace zavo::terminal
