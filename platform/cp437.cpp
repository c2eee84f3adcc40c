/*
 * Converts between UTF-8 text and code page 437 bytes. Cp437 takes one code point at a time from
 * Decode, passes ASCII through and looks up the rest in a sorted reverse table, built from the
 * glyph table on first use. Cp437ToUnicode goes the other way by plain indexing. The two are not
 * exact inverses: a character without a code becomes '?', and a line feed stays byte 10, which
 * converts back to the glyph ◙.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace zavo {
namespace {

// Code page 437 as the PC shows it; 0x00 shows as a blank.
constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',    U'☺',    U'☻',    U'♥',    U'♦',    U'♣',    U'♠',    U'•',    U'◘',    U'○',    U'◙',
    U'♂',    U'♀',    U'♪',    U'♫',    U'☼',    U'►',    U'◄',    U'↕',    U'‼',    U'¶',    U'§',
    U'▬',    U'↨',    U'↑',    U'↓',    U'→',    U'←',    U'∟',    U'↔',    U'▲',    U'▼',    U' ',
    U'!',    U'"',    U'#',    U'$',    U'%',    U'&',    U'\'',   U'(',    U')',    U'*',    U'+',
    U',',    U'-',    U'.',    U'/',    U'0',    U'1',    U'2',    U'3',    U'4',    U'5',    U'6',
    U'7',    U'8',    U'9',    U':',    U';',    U'<',    U'=',    U'>',    U'?',    U'@',    U'A',
    U'B',    U'C',    U'D',    U'E',    U'F',    U'G',    U'H',    U'I',    U'J',    U'K',    U'L',
    U'M',    U'N',    U'O',    U'P',    U'Q',    U'R',    U'S',    U'T',    U'U',    U'V',    U'W',
    U'X',    U'Y',    U'Z',    U'[',    U'\\',   U']',    U'^',    U'_',    U'`',    U'a',    U'b',
    U'c',    U'd',    U'e',    U'f',    U'g',    U'h',    U'i',    U'j',    U'k',    U'l',    U'm',
    U'n',    U'o',    U'p',    U'q',    U'r',    U's',    U't',    U'u',    U'v',    U'w',    U'x',
    U'y',    U'z',    U'{',    U'|',    U'}',    U'~',    U'⌂',    U'Ç',    U'ü',    U'é',    U'â',
    U'ä',    U'à',    U'å',    U'ç',    U'ê',    U'ë',    U'è',    U'ï',    U'î',    U'ì',    U'Ä',
    U'Å',    U'É',    U'æ',    U'Æ',    U'ô',    U'ö',    U'ò',    U'û',    U'ù',    U'ÿ',    U'Ö',
    U'Ü',    U'¢',    U'£',    U'¥',    U'₧',    U'ƒ',    U'á',    U'í',    U'ó',    U'ú',    U'ñ',
    U'Ñ',    U'ª',    U'º',    U'¿',    U'⌐',    U'¬',    U'½',    U'¼',    U'¡',    U'«',    U'»',
    U'░',    U'▒',    U'▓',    U'│',    U'┤',    U'╡',    U'╢',    U'╖',    U'╕',    U'╣',    U'║',
    U'╗',    U'╝',    U'╜',    U'╛',    U'┐',    U'└',    U'┴',    U'┬',    U'├',    U'─',    U'┼',
    U'╞',    U'╟',    U'╚',    U'╔',    U'╩',    U'╦',    U'╠',    U'═',    U'╬',    U'╧',    U'╨',
    U'╤',    U'╥',    U'╙',    U'╘',    U'╒',    U'╓',    U'╫',    U'╪',    U'┘',    U'┌',    U'█',
    U'▄',    U'▌',    U'▐',    U'▀',    U'α',    U'ß',    U'Γ',    U'π',    U'Σ',    U'σ',    U'µ',
    U'τ',    U'Φ',    U'Θ',    U'Ω',    U'δ',    U'∞',    U'φ',    U'ε',    U'∩',    U'≡',    U'±',
    U'≥',    U'≤',    U'⌠',    U'⌡',    U'÷',    U'≈',    U'°',    U'∙',    U'·',    U'√',    U'ⁿ',
    U'²',    U'■',    U'\u00A0',
};

// A glyph left out of the list would still compile, moving the later ones down a place and leaving
// a zero at the end; these samples stop the build in that case.
static_assert(kGlyphs[0x01] == U'☺' && kGlyphs[0x7F] == U'⌂' && kGlyphs[0xB3] == U'│' &&
              kGlyphs[0xC4] == U'─' && kGlyphs[0xDB] == U'█' && kGlyphs[0xFE] == U'■' &&
              kGlyphs[0xFF] == U'\u00A0');

using Entry = std::pair<char32_t, std::uint8_t>;

// Unicode to code: the table above (codes 0x20..0xFF and the glyphs of 0x01..0x1F), plus the
// look-alike letters people type for the Greek ones.
struct ReverseTable {
  // 255 codes and 6 aliases fill 261 of the 262 places, so size marks the end of the used part.
  // Sorting or searching past it would take in the spare zero entry.
  std::array<Entry, 256 + 6> entries{};
  std::size_t size = 0;
  ReverseTable() {
    // Starts at 1 because code 0 also shows as a blank: with it in the table, a search for U' '
    // would find 0 ahead of 0x20.
    for (int code = 1; code < 256; ++code) entries[size++] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
    for (const Entry& alias : {Entry{U'β', 0xE1}, Entry{U'μ', 0xE6}, Entry{U'\u2126', 0xEA}, Entry{U'∈', 0xEE},
                              Entry{U'ϕ', 0xED}, Entry{U'∅', 0xED}}) {
      entries[size++] = alias;
    }
    std::sort(entries.begin(), entries.begin() + size);
  }
  std::optional<std::uint8_t> Find(char32_t c) const {
    const auto end = entries.begin() + size;
    // {c, 0} sorts before every entry for c, so the search lands on the lowest code for c, or on a
    // later character when c is absent; hence the test of first below.
    const auto it = std::lower_bound(entries.begin(), end, Entry{c, 0});
    if (it == end || it->first != c) return std::nullopt;
    return it->second;
  }
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

// One code point from UTF-8; malformed bytes come back one by one as U+FFFD.
char32_t Decode(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The top bits of the lead byte give the sequence length. A continuation byte (10xxxxxx) matches
  // no pattern and gets 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Also catches a sequence cut off by the end of the text, before the loop below could read past
  // it.
  if (length == 0 || at + length > text.size()) {
    ++at;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. "─"
  // is E2 94 80, so c goes 0x2, 0x94, 0x2500.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      // Steps over the lead byte only, so the byte that broke the sequence is read again as a
      // possible start: C3 41 becomes "?A".
      ++at;
      return U'\uFFFD';
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += length;
  return c;
}

}  // namespace

std::string Cp437(std::string_view utf8) {
  std::string out;
  // Each pass uses at least one input byte and adds exactly one output byte, so this reserve is
  // enough.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = Decode(utf8, at);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));  // ASCII, control characters included
    } else if (const auto code = Reverse().Find(c)) {
      out.push_back(static_cast<char>(*code));
    } else {
      out.push_back('?');
    }
  }
  return out;
}

// Every std::uint8_t value is a valid index into the 256 glyphs, so there is no range check.
char32_t Cp437ToUnicode(std::uint8_t code) { return kGlyphs[code]; }

}  // namespace zavo
