// The screen the main program greets the user with on its first pass.
#pragma once

namespace zavo {

// The 40-column text screen framed whole, "Welcome!" "to" and the face with the title tab;
// bright white on blue when colourFlag > 0. Does not wait.
void DrawWelcomeScreen(int colourFlag);

}  // namespace zavo
