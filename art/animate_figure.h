// The face's step for every note a playback sounds.
#pragma once

namespace zavo {

// noteIndex: 1-based index of the note just started. colourFlag 0 moves the character face's
// ear and mouth; any other value swings the two lines of the graphics title.
void AnimateFigure(int noteIndex, int colourFlag);

}  // namespace zavo
