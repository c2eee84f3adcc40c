/*
 * Pins down how three kinds of terminal input become PC keys: curses key codes, single characters
 * and the text after an ESC. Each test walks a table and compares whole DecodedKey values, so both
 * the kind and the text must match. An ordinary key is one CP437 byte, an extended key is a zero
 * byte followed by a scan code, and a default DecodedKey means the input yields no key. The last
 * test checks the character tables against each other in both directions.
 */
#include "faces/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace zavo::terminal {
namespace {

using Kind = DecodedKey::Kind;

// Builds the string from a list of two chars, because a literal starting with a zero byte would
// convert to an empty string. Ext('H') holds the bytes 00 48.
std::string Ext(char scan) { return std::string{'\0', scan}; }

struct CodeCase {
  int code;  // curses key codes as the library numbers them
  const char* name;
  DecodedKey expected;
};

// From F1 to F10 the scan code is the curses code minus 206, so 265 gives 59 and 274 gives 68. F11
// breaks the run with 133, and F12 shares PrintScreen with the print key. F0 and F13 mark the
// edges of the range and yield nothing, as do resize and mouse events.
TEST(TerminalKeys, CursesKeyCodesBecomePcKeys) {
  const std::vector<CodeCase> cases = {
      {259, "up", DecodedKey::Of(Ext('H'))},        {258, "down", DecodedKey::Of(Ext('P'))},
      {260, "left", DecodedKey::Of(Ext('K'))},      {261, "right", DecodedKey::Of(Ext('M'))},
      {339, "page up", DecodedKey::Of(Ext('I'))},   {338, "page down", DecodedKey::Of(Ext('Q'))},
      {262, "home", DecodedKey::Of(Ext('G'))},      {360, "end", DecodedKey::Of(Ext('O'))},
      {331, "insert", DecodedKey::Of(Ext('R'))},    {330, "delete", DecodedKey::Of(Ext('S'))},
      {348, "keypad top left", DecodedKey::Of(Ext('G'))},
      {351, "keypad bottom left", DecodedKey::Of(Ext('O'))},
      {352, "keypad bottom right", DecodedKey::Of(Ext('Q'))},
      {265, "F1", DecodedKey::Of(Ext(59))},         {266, "F2", DecodedKey::Of(Ext(60))},
      {269, "F5", DecodedKey::Of(Ext(63))},         {274, "F10", DecodedKey::Of(Ext(68))},
      {275, "F11", DecodedKey::Of(Ext(static_cast<char>(133)))},
      {276, "F12", {Kind::PrintScreen, {}}},        {346, "print", {Kind::PrintScreen, {}}},
      {343, "keypad enter", DecodedKey::Of("\r")},  {263, "backspace", DecodedKey::Of("\b")},
      {353, "shift tab", DecodedKey::Of(Ext(15))},  {264, "F0", {}},
      {277, "F13", {}},                             {410, "resize", {}},
      {409, "mouse", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeCursesKey(c.code), c.expected) << c.name;
  }
}

// Both 8 and 127 mean Backspace. The euro sign and "ő" are absent from CP437 and give no key. 0x85
// is a Unicode control character here and must not slip through as the CP437 byte of the same
// value. Zero gives nothing either, as it would look like the start of an extended key.
TEST(TerminalKeys, CharactersBecomeCp437Keys) {
  struct Case {
    char32_t character;
    DecodedKey expected;
  };
  const std::vector<Case> cases = {
      {U'\r', DecodedKey::Of("\r")},      {27, DecodedKey::Of("\x1b")},
      {3, DecodedKey::Of("\x03")},        {16, DecodedKey::Of("\x10")},
      {9, DecodedKey::Of("\t")},          {8, DecodedKey::Of("\b")},
      {127, DecodedKey::Of("\b")},        {U'a', DecodedKey::Of("a")},
      {U'Z', DecodedKey::Of("Z")},        {U' ', DecodedKey::Of(" ")},
      {U'~', DecodedKey::Of("~")},        {U'é', DecodedKey::Of("\x82")},
      {U'ü', DecodedKey::Of("\x81")},     {U'£', DecodedKey::Of("\x9C")},
      {U'ñ', DecodedKey::Of("\xA4")},     {U'ß', DecodedKey::Of("\xE1")},
      {U'€', {}},                         {U'ő', {}},
      {0x85, {}},                         {0, {}},
  };
  for (const auto& c : cases) {
    // The cast is needed because C++20 deletes stream output of char32_t.
    EXPECT_EQ(DecodeCharacter(c.character), c.expected) << static_cast<unsigned>(c.character);
  }
}

// The used count excludes the ESC itself. Modifiers are consumed but dropped: "[1;5A" uses five
// characters and still means plain up, like "[A" with two. Incomplete input such as "[12" uses
// none, which leaves those characters to be handled as typed text.
TEST(TerminalKeys, EscapeSequencesOfOtherTerminals) {
  struct Case {
    const char* rest;  // what followed ESC
    std::size_t used;
    DecodedKey expected;
  };
  const std::vector<Case> cases = {
      {"[A", 2, DecodedKey::Of(Ext('H'))},     {"OB", 2, DecodedKey::Of(Ext('P'))},
      {"[C", 2, DecodedKey::Of(Ext('M'))},     {"OD", 2, DecodedKey::Of(Ext('K'))},
      {"[1;5A", 5, DecodedKey::Of(Ext('H'))},  {"[H", 2, DecodedKey::Of(Ext('G'))},
      {"OF", 2, DecodedKey::Of(Ext('O'))},     {"[1~", 3, DecodedKey::Of(Ext('G'))},
      {"[2~", 3, DecodedKey::Of(Ext('R'))},    {"[3~", 3, DecodedKey::Of(Ext('S'))},
      {"[4~", 3, DecodedKey::Of(Ext('O'))},    {"[5~", 3, DecodedKey::Of(Ext('I'))},
      {"[6~", 3, DecodedKey::Of(Ext('Q'))},    {"[5;2~", 5, DecodedKey::Of(Ext('I'))},
      {"OP", 2, DecodedKey::Of(Ext(59))},      {"OS", 2, DecodedKey::Of(Ext(62))},
      {"[11~", 4, DecodedKey::Of(Ext(59))},    {"[15~", 4, DecodedKey::Of(Ext(63))},
      {"[17~", 4, DecodedKey::Of(Ext(64))},    {"[21~", 4, DecodedKey::Of(Ext(68))},
      {"[24~", 4, {Kind::PrintScreen, {}}},    {"[[A", 3, DecodedKey::Of(Ext(59))},
      {"[[E", 3, DecodedKey::Of(Ext(63))},     {"OM", 2, DecodedKey::Of("\r")},
      {"[Z", 2, DecodedKey::Of(Ext(15))},
      // The sequence ends where its final character is; what follows is typed text.
      {"[Aq", 2, DecodedKey::Of(Ext('H'))},
      // Known shape, unknown key: swallowed, so no stray characters reach the program.
      {"[99~", 4, {}},                         {"[1;5X", 5, {}},
      // Not a sequence: ESC stands alone and the rest is typed text.
      {"", 0, {}},                             {"x", 0, {}},
      {"[", 0, {}},                            {"[12", 0, {}},
      {"\x1b[A", 0, {}},                       {"[99999999~", 0, {}},
  };
  for (const auto& c : cases) {
    // Starting from 99, a value no case expects, catches a decoder that returns without setting
    // the count, even where 0 is expected.
    std::size_t used = 99;
    EXPECT_EQ(DecodeEscapeSequence(c.rest, used), c.expected) << c.rest;
    EXPECT_EQ(used, c.used) << c.rest;
  }
}

// The round trip holds only if no two codes in this range share a Unicode character; 0x82, for
// example, goes to "é" and must come back as 0x82. Codes below 32 are left out, since typed
// control characters keep their own value instead of standing for glyphs.
TEST(TerminalKeys, EveryCp437CharacterIsTypedBackAsItsCode) {
  for (int code = 32; code < 256; ++code) {
    if (code == 127) continue;  // DEL is what terminals send for Backspace
    const char32_t unicode = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(UnicodeToCp437(unicode), code) << code;
  }
}

}  // namespace
}  // namespace zavo::terminal
