// Sound for the window and terminal faces: the machine's card and speaker rendered by SDL's
// audio thread, ZAVO_OPL picking the FM core and ZAVO_RECORD naming a WAV file to record to.
#pragma once

namespace zavo::machine {
struct Machine;
}

namespace zavo::faces {

// Installs the sound on `machine` and opens the audio device. Without a device the program
// runs silently (still recording when asked) and says so once after the screen is restored.
void StartSound(machine::Machine& machine);
// Closes the device and completes the recording. Safe to call twice.
void StopSound();

}  // namespace zavo::faces
