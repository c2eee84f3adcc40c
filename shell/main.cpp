// zavorun4 for now: a check of the screen and keyboard until the game is assembled here.
#include <cstdio>
#include <string>
#include <string_view>

#include "faces/launch.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

// "\0H" reads "0+H (72)"; Ctrl+C reads "^C (3)".
std::string DescribeKey(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const int scan = static_cast<unsigned char>(key[1]);
    const std::string shown = scan >= 33 && scan < 127 ? std::string(1, key[1]) : "?";
    return "0+" + shown + " (0," + std::to_string(scan) + ")";
  }
  const int code = static_cast<unsigned char>(key[0]);
  if (code < 32) return "^" + std::string(1, static_cast<char>(code + 64)) + " (" + std::to_string(code) + ")";
  return key + " (" + std::to_string(code) + ")";
}

int Demo() {
  using namespace zavo;
  SetTextScreen(40);
  SetColours(15, 1);
  ClearScreen();
  MoveCursor(1, 1);
  PutText(Cp437("╔══════════════════════════════════════╗"));
  MoveCursor(2, 1);
  PutText(Cp437("║      zavorun4  screen and keys       ║"));
  MoveCursor(3, 1);
  PutText(Cp437("╚══════════════════════════════════════╝"));
  for (int colour = 0; colour < 16; ++colour) {
    SetColours(colour < 7 ? 15 : 0, colour);
    MoveCursor(5 + colour / 8, 1 + (colour % 8) * 5);
    PutText(colour < 10 ? "  " + std::to_string(colour) + "  " : " " + std::to_string(colour) + "  ");
    SetColours(colour, 0);
    MoveCursor(8, 1 + colour * 2);
    PutText(Cp437("█▓"));
  }
  SetColours(14, 1);
  MoveCursor(10, 2);
  PutText(Cp437("Ctrl+C and Ctrl+P arrive as keys."));
  MoveCursor(11, 2);
  PutText("F12 prints the screen, q quits.");
  SetColours(15, 1);
  MoveCursor(13, 2);
  PutText("Last key:");
  for (;;) {
    const std::string key = ReadKey();
    if (key.empty()) continue;
    if (key == "q") return 0;
    SetColours(10, 1);
    MoveCursor(13, 12);
    PutText(DescribeKey(key) + std::string(28 - DescribeKey(key).size() % 28, ' '));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view option(argv[1]);
    if (option == "--help") {
      std::puts("Usage: zavorun4\nThe melody-memory keyboard game. Run it in the folder of the songs.\n"
                "ZAVO_SCREEN=terminal or window picks where it is shown.");
      return 0;
    }
    if (option == "--version") {
      std::puts("zavorun4 0.1");
      return 0;
    }
    std::fprintf(stderr, "zavorun4: unknown option %s (try --help)\n", argv[1]);
    return 2;
  }
  return zavo::faces::RunProgram(40, Demo);
}
