#include "music/tempo.h"

namespace zavo {

int SpeakerTempoFaster(int d) { return d; }
int SpeakerTempoSlower(int d) { return d; }
float FmTempoFaster(float t) { return t; }
float FmTempoSlower(float t) { return t; }

}  // namespace zavo
