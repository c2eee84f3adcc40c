// zavoread for now: an 80-column screen until the manual reader is assembled here.
#include <cstdio>
#include <string_view>

#include "faces/launch.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

int Demo() {
  using namespace zavo;
  SetTextScreen(80);
  SetColours(15, 0);
  ClearScreen();
  MoveCursor(12, 20);
  // Cp437 turns the UTF-8 dash, three bytes in the source, into the screen's character set.
  PutText(Cp437("zavoread: the manual reader ─ press any key"));
  // An empty string means no key yet, so this polls until one arrives; the key is consumed.
  while (ReadKey().empty()) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view option(argv[1]);
    if (option == "--help") {
      std::puts("Usage: zavoread\nShows the manual ZAVOREAD.1ST of the current folder.");
      return 0;
    }
    if (option == "--version") {
      std::puts("zavoread 0.1");
      return 0;
    }
    std::fprintf(stderr, "zavoread: unknown option %s (try --help)\n", argv[1]);
    return 2;
  }
  // Both options and the error return before this, so they print without starting the screen.
  return zavo::faces::RunProgram(80, Demo);
}
