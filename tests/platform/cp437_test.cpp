/*
 * Checks the mapping between code page 437 and Unicode in both directions: Cp437ToUnicode gives
 * the glyph of a screen byte, and Cp437 turns UTF-8 text into screen bytes. The second test joins
 * the two by encoding glyphs as UTF-8 itself and expecting the starting byte back.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zavo {
namespace {

TEST(Cp437, KnownCodes) {
  struct Case {
    int code;
    char32_t glyph;
  };
  const Case cases[] = {{0x00, U' '},  {0x01, U'☺'}, {0x03, U'♥'}, {0x0E, U'♫'}, {0x1F, U'▼'},
                        {0x20, U' '},  {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'},
                        {0xB3, U'│'},  {0xC4, U'─'}, {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'},
                        {0xF9, U'∙'},  {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}};
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << c.code;
}

TEST(Cp437, EveryCodeFromOneOnHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> glyphs;
  // Code 0 is left out because it shows as a blank, like 0x20, and would count as a repeat.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(glyphs.insert(glyph).second) << code;
    if (code < 0x20) continue;  // control codes stay control codes in source text
    std::string utf8;
    if (glyph < 0x80) {
      utf8 = std::string(1, static_cast<char>(glyph));
    } else if (glyph < 0x800) {
      // For example U+00C7 becomes C3 87.
      utf8 = {static_cast<char>(0xC0 | (glyph >> 6)), static_cast<char>(0x80 | (glyph & 0x3F))};
    } else {
      // For example U+2502 becomes E2 94 82.
      utf8 = {static_cast<char>(0xE0 | (glyph >> 12)), static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)),
              static_cast<char>(0x80 | (glyph & 0x3F))};
    }
    EXPECT_EQ(Cp437(utf8), std::string(1, static_cast<char>(code))) << code;
  }
}

TEST(Cp437, SourceTextBecomesScreenBytes) {
  EXPECT_EQ(Cp437("┌──┐"), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(Cp437("faster─>"), "faster\xC4>");
  EXPECT_EQ(Cp437("a\nb"), "a\nb");
  EXPECT_EQ(Cp437("☺"), "\x01");
  EXPECT_EQ(Cp437("€"), "?");          // not in the code page
  EXPECT_EQ(Cp437("\xC3"), "?");       // cut-off UTF-8
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(Cp437("\xFF" "a"), "?a");  // not UTF-8 at all
  EXPECT_EQ(Cp437(""), "");
}

}  // namespace
}  // namespace zavo
