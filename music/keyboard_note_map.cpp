#include "music/keyboard_note_map.h"

namespace zavo {

// Middle row: naturals G3..C5; top row: the sharps between them; bottom row: naturals C5..E6;
// "=" and "-" add D#5 and F#5; space is the rest; Enter sits beside "'" and plays D5.
const std::array<KeyboardNoteRow, 34> KeyboardNoteMap{{
    {{"a", "A"}, 55, 196, "g/sol"},
    {{"s", "S"}, 57, 220, "a/la"},
    {{"d", "D"}, 59, 247, "b/si"},
    {{"f", "F"}, 60, 262, "c/do"},
    {{"g", "G"}, 62, 294, "d/re"},
    {{"h", "H"}, 64, 330, "e/mi"},
    {{"j", "J"}, 65, 350, "f/fa"},
    {{"k", "K"}, 67, 392, "g/sol"},
    {{"l", "L"}, 69, 440, "a/la"},
    {{";", ":"}, 71, 494, "b/si"},
    {{"'", "\""}, 72, 523, "c/do"},
    {{"q", "Q"}, 54, 185, "f+/fa+"},
    {{"w", "W"}, 56, 208, "g+/sol+"},
    {{"e", "E"}, 58, 232, "a+/la+"},
    {{"t", "T"}, 61, 277, "c+/do+"},
    {{"y", "Y"}, 63, 311, "d+/re+"},
    {{"i", "I"}, 66, 370, "f+/fa+"},
    {{"o", "O"}, 68, 415, "g+/sol+"},
    {{"p", "P"}, 70, 466, "a+/la+"},
    {{"]", ""}, 73, 554, "c+/do+"},
    {{"=", ""}, 75, 622, "d+/re+"},
    {{"-", ""}, 78, 740, "f+/fis+"},
    {{"z", "Z"}, 72, 523, "c/do"},
    {{"x", "X"}, 74, 587, "d/re"},
    {{"c", "C"}, 76, 660, "e/mi"},
    {{"v", "V"}, 77, 698, "f/fa"},
    {{"b", "B"}, 79, 784, "g/sol"},
    {{"n", "N"}, 81, 880, "a/la"},
    {{"m", "M"}, 83, 988, "b/si"},
    {{",", "<"}, 84, 1047, "c/do"},
    {{".", ">"}, 86, 1175, "d/re"},
    {{"/", "?"}, 88, 1319, "e/mi"},
    {{" ", ""}, 0, kRestFrequency, "rest"},
    {{"\r", ""}, 74, 587, "d/re"},
}};

void KeyToNote(std::string_view key, std::int16_t& note, float& frequency, std::string& name) {
  if (key.empty()) return;  // no key waiting: the empty second key of a row must not match it
  for (const KeyboardNoteRow& row : KeyboardNoteMap) {
    if (key == row.keys[0] || key == row.keys[1]) {
      note = row.note;
      frequency = row.frequency;
      name = row.name;
      return;
    }
  }
}

}  // namespace zavo
