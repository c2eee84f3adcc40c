// The character-art face and the title tab of the text screens.
#pragma once

namespace zavo {

// The face at rows 7 to 18 in the current colours. Unless faceOnly is 1, the 40-column text
// screen is set first (kept as it is when already set) and the title tab drawn at rows 24-25.
void DrawTextLogo(int faceOnly);

}  // namespace zavo
