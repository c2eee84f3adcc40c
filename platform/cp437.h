// Code page 437: every text inside the programs is CP437 bytes; faces turn it into Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zavo {

// "┌──┐" written in the source as UTF-8 becomes the CP437 bytes the screen stores.
std::string Cp437(std::string_view utf8);
char32_t Cp437ToUnicode(std::uint8_t code);

}  // namespace zavo
