// Turns Debian's console fonts (PSF1/PSF2, gzip-compressed) and GNU Unifont's .hex file into the
// CP437 glyph table of the project: 256 glyphs of 8 x `height` pixels, as a C++ source file.
// Each code takes its glyph from the first source that has its Unicode character; the few that
// no source has come from the small table below.
//
// usage: make_glyphs <height> <header> <namespace> <name> <output.cpp> <source>...
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Glyph = std::vector<std::uint8_t>;  // one byte a row, high bit leftmost
using Font = std::map<char32_t, Glyph>;

// The characters of code page 437, 0 to 255 (0 and 255 blank).
constexpr const char* kCodePage =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

// Other code points fonts use for the same picture.
std::vector<char32_t> Alternatives(char32_t code) {
  switch (code) {
    case U'µ': return {U'μ'};
    case U'ß': return {U'β'};
    case U'Ω': return {U'Ω'};
    case U'∙': return {U'·'};
    default: return {};
  }
}

// 8 x 8 glyphs drawn here because the 8-pixel console fonts lack them.
const std::map<char32_t, std::array<std::uint8_t, 8>> kDrawn8 = {
    {U'₧', {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},
    {U'⌐', {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},
    {U'∞', {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},
    {U'∩', {0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},
    {U'≡', {0x00, 0xFC, 0x00, 0x00, 0xFC, 0x00, 0xFC, 0x00}},
    {U'►', {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},
    {U'◄', {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},
};

std::optional<std::string> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string data;
  std::array<char, 65536> chunk;
  int got = 0;
  while ((got = gzread(file, chunk.data(), chunk.size())) > 0) data.append(chunk.data(), got);
  gzclose(file);
  if (got < 0) return std::nullopt;
  return data;
}

std::uint32_t Le32(const std::string& d, std::size_t at) {
  return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
         static_cast<std::uint8_t>(d[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

bool ReadPsf(const std::string& path, int height, Font& font) {
  const auto data = ReadGzip(path);
  if (!data) return false;
  const std::string& d = *data;
  std::size_t count = 0, glyphBytes = 0, glyphsAt = 0, width = 8, rows = 0;
  bool table = false, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    count = (d[2] & 1) ? 512 : 256;
    table = (d[2] & 2) != 0;
    rows = glyphBytes = static_cast<std::uint8_t>(d[3]);
    glyphsAt = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    glyphsAt = Le32(d, 8);
    table = (Le32(d, 12) & 1) != 0;
    count = Le32(d, 16);
    glyphBytes = Le32(d, 20);
    rows = Le32(d, 24);
    width = Le32(d, 28);
  } else {
    return false;
  }
  if (width != 8 || rows != static_cast<std::size_t>(height) || !table) return false;
  std::size_t at = glyphsAt + count * glyphBytes;
  if (at > d.size()) return false;
  std::size_t index = 0;
  auto add = [&](char32_t code) {
    if (index >= count || font.count(code)) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.data() + glyphsAt + index * glyphBytes);
    font[code] = Glyph(bytes, bytes + rows);
  };
  if (!psf2) {
    bool sequence = false;
    for (; at + 1 < d.size() && index < count; at += 2) {
      const char32_t unit = static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
      if (unit == 0xFFFF) { ++index; sequence = false; continue; }
      if (unit == 0xFFFE) { sequence = true; continue; }
      if (!sequence) add(unit);
    }
  } else {
    std::string entry;
    for (; at < d.size() && index < count; ++at) {
      const auto byte = static_cast<std::uint8_t>(d[at]);
      if (byte == 0xFF || byte == 0xFE) {
        for (char32_t code : DecodeUtf8(entry)) add(code);
        entry.clear();
        if (byte == 0xFF) ++index;
        else { while (at + 1 < d.size() && static_cast<std::uint8_t>(d[at + 1]) != 0xFF) ++at; }
        continue;
      }
      entry += static_cast<char>(byte);
    }
  }
  return true;
}

bool ReadHex(const std::string& path, int height, Font& font) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || line.size() - colon - 1 != static_cast<std::size_t>(height) * 2) continue;
    const char32_t code = std::stoul(line.substr(0, colon), nullptr, 16);
    if (font.count(code)) continue;
    Glyph glyph;
    for (int row = 0; row < height; ++row)
      glyph.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(colon + 1 + row * 2, 2), nullptr, 16)));
    font[code] = glyph;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: make_glyphs <height> <header> <namespace> <name> <output.cpp> <source>...\n");
    return 2;
  }
  const int height = std::stoi(argv[1]);
  std::vector<Font> fonts;
  for (int i = 6; i < argc; ++i) {
    const std::string path = argv[i];
    Font font;
    const bool ok = path.ends_with(".hex") ? ReadHex(path, height, font) : ReadPsf(path, height, font);
    if (!ok) {
      std::fprintf(stderr, "make_glyphs: cannot use %s as an 8x%d font\n", path.c_str(), height);
      return 1;
    }
    fonts.push_back(std::move(font));
  }
  const auto codes = DecodeUtf8(kCodePage);
  if (codes.size() != 256) {
    std::fprintf(stderr, "make_glyphs: code page table has %zu entries\n", codes.size());
    return 1;
  }
  std::ostringstream out;
  out << "// Made by tools/font/make_glyphs from Debian's console fonts; do not edit.\n"
      << "#include \"" << argv[2] << "\"\n\nnamespace " << argv[3] << " {\n\n"
      << "const std::array<std::array<std::uint8_t, " << height << ">, 256> " << argv[4] << " = {{\n";
  int drawn = 0;
  for (int code = 0; code < 256; ++code) {
    Glyph glyph(height, 0);
    const bool blank = code == 0 || code == 32 || code == 255;
    bool found = blank;
    std::vector<char32_t> wanted{codes[code]};
    for (char32_t alt : Alternatives(codes[code])) wanted.push_back(alt);
    for (const Font& font : fonts) {
      if (found) break;
      for (char32_t w : wanted) {
        if (auto it = font.find(w); it != font.end()) { glyph = it->second; found = true; break; }
      }
    }
    if (!found && height == 8) {
      if (auto it = kDrawn8.find(codes[code]); it != kDrawn8.end()) {
        glyph.assign(it->second.begin(), it->second.end());
        found = true;
        ++drawn;
      }
    }
    if (!found) {
      std::fprintf(stderr, "make_glyphs: no 8x%d glyph for code %d (U+%04X)\n", height, code,
                   static_cast<unsigned>(codes[code]));
      return 1;
    }
    out << "    {{";
    for (int row = 0; row < height; ++row) out << (row ? "," : "") << static_cast<int>(glyph[row]);
    out << "}},\n";
  }
  out << "}};\n\n}  // namespace " << argv[3] << "\n";
  std::ofstream file(argv[5], std::ios::binary);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "make_glyphs: cannot write %s\n", argv[5]);
    return 1;
  }
  (void)drawn;
  return 0;
}
