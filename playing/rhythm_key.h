// The beat keys of the FM playback: z, x, c, v, b, n and m strike a note on an FM channel.
#pragma once
#include <string_view>

namespace zavo {

// Releases note 38 on channel `channelB` and note 74 on `channelC`, then, for one of the beat
// letters (either case), strikes its note on `channelA` at full velocity. The channels are
// taken to the nearest whole number.
void PlayRhythmKey(std::string_view key, float channelA, float channelB, float channelC);

// The note of a beat key, or 0 when the key is not one.
int RhythmKeyNote(std::string_view key);

}  // namespace zavo
