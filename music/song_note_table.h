// Song note numbers 54 to 88: the speaker frequency that plays each and the key that plays it.
#pragma once
#include <array>
#include <cstdint>

namespace zavo {

inline constexpr int kLowestKeyboardNote = 54;
inline constexpr int kHighestKeyboardNote = 88;

struct SongNoteEntry {
  std::int16_t frequency;  // hertz
  char keyLabel;           // the key to press as shown to the user; '\0' where no key plays it
};

// Indexed by note - kLowestKeyboardNote.
extern const std::array<SongNoteEntry, kHighestKeyboardNote - kLowestKeyboardNote + 1>
    SongNoteTable;

// The table entry of `note`, or nullptr outside 54 to 88.
const SongNoteEntry* FindSongNote(int note);

}  // namespace zavo
