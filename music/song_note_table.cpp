/*
 * Holds the note table and finds a note's row by position, without a search.
 */
#include "music/song_note_table.h"

namespace zavo {

// The same frequencies as the keyboard map; G#5, A#5, C#6 and D#6 have no key.
const std::array<SongNoteEntry, kHighestKeyboardNote - kLowestKeyboardNote + 1> SongNoteTable{{
    {185, 'Q'},  {196, 'A'},  {208, 'W'},  {220, 'S'},  {232, 'E'},  {247, 'D'},  // 54-59
    {262, 'F'},  {277, 'T'},  {294, 'G'},  {311, 'Y'},  {330, 'H'},  {350, 'J'},  // 60-65
    {370, 'I'},  {392, 'K'},  {415, 'O'},  {440, 'L'},  {466, 'P'},  {494, ';'},  // 66-71
    {523, '\''}, {554, ']'},  {587, 'X'},  {622, '='},  {660, 'C'},  {698, 'V'},  // 72-77
    {740, '-'},  {784, 'B'},  {830, '\0'}, {880, 'N'},  {932, '\0'}, {988, 'M'},  // 78-83
    {1047, ','}, {1108, '\0'}, {1175, '.'}, {1244, '\0'}, {1319, '/'},            // 84-88
}};

const SongNoteEntry* FindSongNote(int note) {
  // This check has to come first: note 53 would give -1, which the cast turns into a huge index
  // that operator[] does not catch. Note 60 gives index 6, the 262 Hz row.
  if (note < kLowestKeyboardNote || note > kHighestKeyboardNote) return nullptr;
  return &SongNoteTable[static_cast<std::size_t>(note - kLowestKeyboardNote)];
}

}  // namespace zavo
