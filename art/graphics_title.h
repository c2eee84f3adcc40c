// The title of the colour graphics screen with its picture file.
#pragma once

namespace zavo {

inline constexpr const char* kTitlePictureFile = "ZAVO-ART.5";

// Draws on the graphics screen that the caller has set. The picture file is read every time;
// without a usable picture the character face stands in for it.
void DrawGraphicsTitle();

}  // namespace zavo
