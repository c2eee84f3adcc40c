// The song playback screen without a sound card: the melody once on the PC speaker.
#pragma once

#include "playing/playback_calls.h"
#include "songs/song.h"

namespace zavo {

// Prepares the melody's speaker cues; then, when soundCardFlag is 0 and listenFlag is not,
// plays the melody once at speakerTempoDivisor, looking at one key before every note, and
// returns a second after the last note or at once when the menu asks to leave.
void PlaySongSpeaker(int& colourFlag, int& listenFlag, int& speakerTempoDivisor,
                     int& soundCardFlag, Song& song, const PlaybackCalls& calls);

}  // namespace zavo
