// PLACEHOLDERS until the playback screen and the main menu exist: delete this file and
// placeholders.h, and call PlaySongFm, PlaySongSpeaker and ShowManual in their place.
#include "shell/placeholders.h"

#include <string>

#include "art/animate_figure.h"
#include "platform/clock.h"
#include "platform/keyboard.h"

namespace zavo {

namespace {

constexpr float kPassSeconds = 3.0f;
constexpr float kStepSeconds = 0.25f;

}  // namespace

void PlaceholderPlaySong(MainLoopState& state) {
  const float start = SecondsClock();
  float lastStep = start;
  int step = 0;
  while (SecondsSince(start) < kPassSeconds) {
    const std::string key = ReadKey();
    if (key == "\x1b") return;
    if (key == "a" || key == "A") PlaceholderShowManual(state.colourFlag, state.soundCardFlag);
    if (SecondsSince(lastStep) >= kStepSeconds) {
      lastStep = SecondsClock();
      AnimateFigure(++step, state.colourFlag);
    }
  }
}

void PlaceholderShowManual(int /*colourFlag*/, int /*soundCardFlag*/) {}

}  // namespace zavo
