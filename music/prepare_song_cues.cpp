#include "music/prepare_song_cues.h"

namespace zavo {

int PrepareSongCues(Song&) { return 0; }

}  // namespace zavo
