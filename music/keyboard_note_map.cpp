#include "music/keyboard_note_map.h"

namespace zavo {

const std::array<KeyboardNoteRow, 34> KeyboardNoteMap{};

void KeyToNote(std::string_view, std::int16_t&, float&, std::string&) {}

}  // namespace zavo
