// The function-key traps of the main program: F1-F3 timbres, F5 silence, F10 manual.
#pragma once

#include "shell/main_loop_state.h"

namespace zavo {

// voice 1..3 (F1..F3): steps the shared program number and gives it to the voice's channel.
void OnTimbreKey(int voice, MainLoopState& state);
// F5: every second press silences all FM voices, starting with the first.
void OnSilenceKey(MainLoopState& state);
// F10: the manual, then the title screen again.
void OnManualKey(MainLoopState& state);

// Arms F1, F2, F3, F5 and F10 in that order; the handlers change `state`.
void ArmMainTraps(MainLoopState& state);

}  // namespace zavo
