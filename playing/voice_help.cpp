#include "playing/voice_help.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace zavo {
namespace {

struct HelpText {
  int row;
  int column;
  const char* text;  // UTF-8 in the source, CP437 on the screen
};

// Right side: the timbre keys; left side: the beat keys.
constexpr std::array<HelpText, 13> kHelpTexts{{
    {16, 37, "HELP"},
    {17, 37, "────"},
    {18, 36, "F1,F2"},
    {19, 35, "F3 for"},
    {20, 35, "Voices"},
    {21, 36, "1,2,3"},
    {22, 33, "ESC-exit"},
    {18, 1, "Press"},
    {19, 1, "keys"},
    {20, 1, "z,x,c,"},
    {21, 1, "v,b,n,m"},
    {22, 1, "for beat"},
    {23, 1, "& rhythm"},
}};

}  // namespace

void ShowVoiceHelp() {
  for (const HelpText& help : kHelpTexts) {
    MoveCursor(help.row, help.column);
    PutLine(Cp437(help.text));
  }

  while (ReadKey().empty()) {
  }

  // Blank the very cells written above and nothing else, so whatever lay around the overlay
  // (the face, the title) stays as it was.
  for (const HelpText& help : kHelpTexts) {
    MoveCursor(help.row, help.column);
    PutLine(std::string(Cp437(help.text).size(), ' '));
  }
}

}  // namespace zavo
