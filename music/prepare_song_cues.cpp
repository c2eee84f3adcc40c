/*
 * Walks the first voice from record 1 to its first 0, copying each known note's frequency and key
 * into the song.
 */
#include "music/prepare_song_cues.h"

#include "music/song_note_table.h"

namespace zavo {

int PrepareSongCues(Song& song) {
  const SongVoice& melody = song.voices[0];
  int index = 1;
  for (; index <= SongCapacity; ++index) {
    const int note = melody.notes[index];
    if (note == 0) break;
    if (const SongNoteEntry* entry = FindSongNote(note)) {
      song.speakerFrequency[index] = entry->frequency;
      if (entry->keyLabel != '\0') song.keyCode[index] = static_cast<unsigned char>(entry->keyLabel);
    }
  }
  // The loop stops on the 0 or one past SongCapacity, so index - 1 is the count; an empty melody
  // gives 0.
  return index - 1;
}

}  // namespace zavo
