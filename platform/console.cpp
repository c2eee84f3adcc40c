/*
 * Passes text output on to the video state of the machine that ServiceMachine returns. Mode,
 * colours, cursor and cells live there, so the result of a call depends on earlier ones: PutText
 * writes where the cursor was left. Where a video field is changed directly here, the generation
 * count is raised with it.
 */
#include "platform/console.h"

#include "machine/graphics.h"
#include "machine/text_screen.h"
#include "platform/service.h"

namespace zavo {

void SetTextScreen(int columns) {
  auto& m = ServiceMachine();
  machine::SetTextMode(m.video, columns);
}

void SetColours(int foreground, int background) {
  auto& video = ServiceMachine().video;
  if (video.mode == machine::ScreenMode::Graphics) {
    // On the graphics screen the pair means (background colour, palette).
    machine::SetGraphicsColours(video, foreground & 15, background & 1);
  } else {
    // Background goes in the high four bits and foreground in the low four: 14 on 1 gives 0x1E.
    video.attribute = static_cast<std::uint8_t>(((background & 15) << 4) | (foreground & 15));
    ++video.generation;
  }
}

void ClearScreen() {
  auto& video = ServiceMachine().video;
  if (video.mode == machine::ScreenMode::Graphics) machine::ClearGraphics(video);
  machine::ClearText(video);
}

void MoveCursor(int row, int column) { machine::MoveTextCursor(ServiceMachine().video, row, column); }

void PutText(std::string_view text) { machine::PutCharacters(ServiceMachine().video, text); }

void PutLine(std::string_view text) {
  auto& video = ServiceMachine().video;
  machine::PutCharacters(video, text);
  machine::LineEnd(video);
}

void PutNumber(float value) { PutText(FormatNumber(value)); }

void PutFormatted(std::string_view format, float value) { PutText(FormatFixed(format, value)); }

int ReadScreenCell(int row, int column) {
  const auto& video = ServiceMachine().video;
  // The width follows the current mode: column 41 reads as a blank on a 40-column screen.
  if (row < 1 || row > machine::kRows || column < 1 || column > video.columns) return ' ';
  return video.At(row, column).code;
}

void ShowCursor(bool visible) {
  auto& video = ServiceMachine().video;
  // Setting the same state again leaves the generation count alone.
  if (video.cursorVisible == visible) return;
  video.cursorVisible = visible;
  ++video.generation;
}

}  // namespace zavo
