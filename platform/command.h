// The few command lines the game gives the command interpreter. No shell is ever started.
#pragma once
#include <string_view>

namespace zavo {

// "dir *.zav>zavofile.lst", "erase zavofile.lst", "zavoread.exe"; any other line does nothing.
void RunCommand(std::string_view line);

}  // namespace zavo
