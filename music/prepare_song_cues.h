#pragma once

#include "songs/song.h"

namespace zavo {

// Fills song.speakerFrequency and song.keyCode for the leading non-zero voice-1 notes and
// returns how many there are. Notes outside the keyboard's table, and labels of notes no key
// plays, leave the old entries as they were: nothing is cleared first.
int PrepareSongCues(Song& song);

}  // namespace zavo
