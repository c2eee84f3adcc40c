// The computer keyboard as a small piano: which key plays which note.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr float kRestFrequency = 32767.0f;  // above hearing: the speaker plays silence

struct KeyboardNoteRow {
  std::array<std::string_view, 2> keys;  // exact key strings; an empty second key means none
  std::int16_t note;                     // 0 for the rest
  float frequency;                       // speaker frequency in whole hertz
  std::string_view name;                 // "c/do", "f+/fa+", "rest"
};

// In the order KeyToNote tries the rows; the first match wins. The C5 row on "'" also takes
// its shifted form '"', like every other row with a shifted character.
extern const std::array<KeyboardNoteRow, 34> KeyboardNoteMap;

// Sets note, frequency and name from the first row that holds `key` (a ReadKey string). An
// unmapped key leaves all three as passed in, so it repeats the caller's previous note.
void KeyToNote(std::string_view key, std::int16_t& note, float& frequency, std::string& name);

}  // namespace zavo
