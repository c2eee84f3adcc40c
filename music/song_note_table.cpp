#include "music/song_note_table.h"

namespace zavo {

const std::array<SongNoteEntry, kHighestKeyboardNote - kLowestKeyboardNote + 1> SongNoteTable{};

const SongNoteEntry* FindSongNote(int) { return nullptr; }

}  // namespace zavo
