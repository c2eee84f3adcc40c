#include "shell/traps.h"

#include "platform/fm.h"
#include "platform/keyboard.h"
#include "shell/placeholders.h"

namespace zavo {

void OnTimbreKey(int voice, MainLoopState& state) {
  if (voice < 1 || voice > 3) return;
  const int channel = voice - 1;
  state.timbreCounter += 1;
  if (state.timbreCounter > 11) state.timbreCounter = state.wrapPrograms[channel];
  // Until the chip is set up (no card, or a press during the first pass's welcome screen) the
  // counter steps alone; the set-up gives every voice its start program anyway.
  if (state.soundCardFlag != 0 && state.fmChipSetUp) FmProgramChange(channel, state.timbreCounter);
}

void OnSilenceKey(MainLoopState& state) {
  if (state.silenceToggle == 1) {
    state.silenceToggle = 0;
    return;
  }
  if (state.soundCardFlag == 1 && state.fmChipSetUp) FmAllNotesOff();
  state.silenceToggle = 1;
}

void OnManualKey(MainLoopState& state) { PlaceholderShowManual(state.colourFlag, state.soundCardFlag); }

void ArmMainTraps(MainLoopState& state) {
  ArmKeyTrap(1, [&state] { OnTimbreKey(1, state); });
  ArmKeyTrap(2, [&state] { OnTimbreKey(2, state); });
  ArmKeyTrap(3, [&state] { OnTimbreKey(3, state); });
  ArmKeyTrap(5, [&state] { OnSilenceKey(state); });
  ArmKeyTrap(10, [&state] { OnManualKey(state); });
}

}  // namespace zavo
