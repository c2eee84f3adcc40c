// zavorun4: the melody-memory keyboard game.
#include <cstdio>
#include <memory>
#include <string_view>

#include "faces/launch.h"
#include "shell/program_state.h"
#include "shell/run_pass.h"

namespace {

constexpr const char* kUsage =
    "Usage: zavorun4 [--help | --version]\n"
    "The melody-memory keyboard game. Start it in the folder that holds the songs (*.ZAV);\n"
    "it keeps its work file ZAVO-TRP.WRK there.\n"
    "\n"
    "Environment:\n"
    "  BLASTER      the Sound Blaster card, e.g. \"A220 I5 D1\"; without it the PC speaker plays\n"
    "  ZAVO_SCREEN  terminal or window: where the game is shown\n"
    "  ZAVO_RECORD  a file name: everything the game sounds is recorded there as WAV\n"
    "  ZAVO_OPL     the FM chip emulation: mame (default), nuked or woody\n";

}  // namespace

// Only the first argument is looked at; whatever follows it is ignored.
int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view option(argv[1]);
    if (option == "--help" || option == "-h") {
      // fputs adds no newline, and kUsage already ends with its own.
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == "--version") {
      std::puts("zavorun4 0.1.0");
      return 0;
    }
    // Errors go to stderr with status 2, so a caller can tell them from the help and version
    // texts, which return 0.
    std::fprintf(stderr, "zavorun4: unknown option '%s'\nTry 'zavorun4 --help'.\n", argv[1]);
    return 2;
  }
  return zavo::faces::RunProgram(40, []() -> int {
    // The program-wide state lives for the whole run, like the process.
    auto state = std::make_unique<zavo::ProgramState>();
    // The key traps armed in each pass hold a reference into this state, so it must outlive them.
    // RunMainLoop is declared noreturn, which is why the lambda needs no return statement despite
    // its int result.
    zavo::RunMainLoop(*state);
  });
}
