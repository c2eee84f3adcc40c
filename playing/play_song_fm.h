// The song playback screen with a sound card: voices 1 to 3 on FM channels 0 to 2, in ticks,
// over and over, with the beat keys.
#pragma once

#include "playing/playback_calls.h"
#include "songs/song.h"

namespace zavo {

// Plays the song in ticks of fmTickSeconds (four song time units each), starting it again after
// a pause of 3 seconds at each end, until ESC has gone through the main menu. The arrows change
// fmTickSeconds; "t" transposes, "h" shows the help, "a" the manual, Enter pauses.
void PlaySongFm(int& colourFlag, float& fmTickSeconds, int& soundCardFlag, Song& song,
                const PlaybackCalls& calls);

}  // namespace zavo
