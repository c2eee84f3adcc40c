/*
 * Translates what a terminal delivers, be it curses key codes, decoded characters or raw escape
 * sequences, into the key strings a PC program expects. Ordinary keys become one code page 437
 * byte, extended keys a zero byte plus a scan code. The three Decode functions share the scan code
 * constants and FunctionKeyNumber, so a key gives the same string whichever way it arrives. Input
 * without a PC equivalent yields Kind::None.
 */
#include "faces/terminal/keys.h"

#include <curses.h>

#include <array>
#include <utility>

#include "platform/cp437.h"

namespace zavo::terminal {
namespace {

// The initializer list keeps the leading zero byte; building from a C string would stop at it and
// give an empty key.
std::string Extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Scan codes of the PC keyboard's extended keys.
constexpr int kHome = 'G', kUp = 'H', kPageUp = 'I', kLeft = 'K', kCentre = 'L', kRight = 'M',
              kEnd = 'O', kDown = 'P', kPageDown = 'Q', kInsert = 'R', kDelete = 'S';
// F1 to F10 have consecutive scan codes, 59 to 68, but F11 does not follow on and needs its own
// constant.
constexpr int kF1 = 59, kF11 = 133, kShiftTab = 15;

DecodedKey FunctionKeyNumber(int number) {
  if (number >= 1 && number <= 10) return DecodedKey::Of(Extended(kF1 + number - 1));
  if (number == 11) return DecodedKey::Of(Extended(kF11));
  if (number == 12) return {DecodedKey::Kind::PrintScreen, {}};
  return {};
}

}  // namespace

// The A1, A3, B2, C1 and C3 codes are the corners and centre of the keypad, treated like the
// matching navigation keys.
DecodedKey DecodeCursesKey(int code) {
  switch (code) {
    case KEY_UP: return DecodedKey::Of(Extended(kUp));
    case KEY_DOWN: return DecodedKey::Of(Extended(kDown));
    case KEY_LEFT: return DecodedKey::Of(Extended(kLeft));
    case KEY_RIGHT: return DecodedKey::Of(Extended(kRight));
    case KEY_PPAGE: case KEY_A3: return DecodedKey::Of(Extended(kPageUp));
    case KEY_NPAGE: case KEY_C3: return DecodedKey::Of(Extended(kPageDown));
    case KEY_HOME: case KEY_A1: return DecodedKey::Of(Extended(kHome));
    case KEY_END: case KEY_C1: return DecodedKey::Of(Extended(kEnd));
    case KEY_B2: return DecodedKey::Of(Extended(kCentre));
    case KEY_IC: return DecodedKey::Of(Extended(kInsert));
    case KEY_DC: return DecodedKey::Of(Extended(kDelete));
    case KEY_BTAB: return DecodedKey::Of(Extended(kShiftTab));
    case KEY_ENTER: return DecodedKey::Of("\r");
    case KEY_BACKSPACE: return DecodedKey::Of("\b");
    case KEY_PRINT: return {DecodedKey::Kind::PrintScreen, {}};
    default: break;
  }
  if (code > KEY_F0 && code <= KEY_F(12)) return FunctionKeyNumber(code - KEY_F0);
  return {};
}

DecodedKey DecodeCharacter(char32_t character) {
  if (character == 0) return {};  // would read as the start of an extended key
  if (character == 127) return DecodedKey::Of("\b");  // what most terminals send for Backspace
  if (character < 127) return DecodedKey::Of(std::string(1, static_cast<char>(character)));
  // For example, é (U+00E9) becomes the single byte 130. Characters outside the code page are
  // dropped, not replaced.
  const int code = UnicodeToCp437(character);
  if (code < 0) return {};
  return DecodedKey::Of(std::string(1, static_cast<char>(code)));
}

// Kind::None has two meanings here, told apart by `used`: at 0 nothing was recognised as a
// complete sequence, otherwise that many characters form a sequence with no key and should be
// skipped.
DecodedKey DecodeEscapeSequence(std::string_view rest, std::size_t& used) {
  used = 0;
  if (rest.size() < 2 || (rest[0] != '[' && rest[0] != 'O')) return {};
  const bool ss3 = rest[0] == 'O';
  // Linux console: ESC [ [ A .. E are F1 .. F5.
  if (!ss3 && rest[1] == '[') {
    if (rest.size() < 3) return {};
    // Set before the letter is checked, so that an unknown one is still consumed.
    used = 3;
    if (rest[2] >= 'A' && rest[2] <= 'E') return FunctionKeyNumber(rest[2] - 'A' + 1);
    return {};
  }
  // Parameters (digits and ';', e.g. "1;5" for a modifier) then one final character.
  std::size_t i = 1;
  int first = -1;
  bool inFirst = true;
  // Only the first parameter is kept, so modifiers are lost: "[1;5A" gives plain Up.
  while (i < rest.size() && ((rest[i] >= '0' && rest[i] <= '9') || rest[i] == ';')) {
    if (rest[i] == ';') {
      inFirst = false;
    } else if (inFirst) {
      // For "24" this goes from -1 to 2, then to 24. The limit of 999 stops long digit runs before
      // they can overflow, leaving `used` at 0.
      first = (first < 0 ? 0 : first * 10) + (rest[i] - '0');
      if (first > 999) return {};
    }
    ++i;
  }
  // The final character has not arrived, so the sequence is incomplete and `used` stays 0.
  if (i >= rest.size()) return {};
  const char final = rest[i];
  if (final < 0x40 || final > 0x7E) return {};
  used = i + 1;
  switch (final) {
    case 'A': return DecodedKey::Of(Extended(kUp));
    case 'B': return DecodedKey::Of(Extended(kDown));
    case 'C': return DecodedKey::Of(Extended(kRight));
    case 'D': return DecodedKey::Of(Extended(kLeft));
    case 'E': return DecodedKey::Of(Extended(kCentre));
    case 'H': return DecodedKey::Of(Extended(kHome));
    case 'F': return DecodedKey::Of(Extended(kEnd));
    case 'Z': return DecodedKey::Of(Extended(kShiftTab));
    case 'M': if (ss3) return DecodedKey::Of("\r"); break;  // keypad Enter
    case 'P': case 'Q': case 'R': case 'S': return FunctionKeyNumber(final - 'P' + 1);
    case '~': break;
    default: return {};
  }
  // Only ESC [ M gets here without a '~'; it is consumed but gives no key.
  if (final != '~') return {};
  // ESC [ n ~ : the numbered keys of the vt220 and xterm.
  static constexpr std::array<std::pair<int, int>, 8> kEditing{{
      {1, kHome}, {2, kInsert}, {3, kDelete}, {4, kEnd}, {5, kPageUp}, {6, kPageDown}, {7, kHome},
      {8, kEnd}}};
  for (const auto& [number, scan] : kEditing) {
    if (first == number) return DecodedKey::Of(Extended(scan));
  }
  // The numbering has gaps at 16 and 22, hence a table instead of a subtraction: 15 is F5 but 17
  // is F6.
  static constexpr std::array<std::pair<int, int>, 12> kFunction{{
      {11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {17, 6}, {18, 7}, {19, 8}, {20, 9}, {21, 10},
      {23, 11}, {24, 12}}};
  for (const auto& [number, key] : kFunction) {
    if (first == number) return FunctionKeyNumber(key);
  }
  // Unlisted numbers end here, as does a '~' without any number, where `first` is still -1.
  return {};
}

// Codes below 128 map to themselves; the rest are found by a linear search through 128 entries.
int UnicodeToCp437(char32_t character) {
  if (character < 128) return static_cast<int>(character);
  // Built once from the code page table, so both directions agree.
  static const auto kTable = [] {
    std::array<std::pair<char32_t, int>, 128> table{};
    for (int code = 128; code < 256; ++code) {
      table[code - 128] = {Cp437ToUnicode(static_cast<std::uint8_t>(code)), code};
    }
    return table;
  }();
  for (const auto& [unicode, code] : kTable) {
    if (unicode == character) return code;
  }
  return -1;
}

}  // namespace zavo::terminal
