// The voice and rhythm help overlay of the song playback screen ("h" or "H").
#pragma once

namespace zavo {

// Writes the help over the lower part of the screen in the current colours, waits for any key
// (the key is consumed) and blanks exactly the cells it wrote.
void ShowVoiceHelp();

}  // namespace zavo
