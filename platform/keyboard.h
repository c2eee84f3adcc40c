// Keyboard services and the function-key traps.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zavo {

// Never waits: "" when no key; one character; or "\0" + scan-code character for extended keys.
std::string ReadKey();
// Prints the prompt and "? ", reads a line up to Enter with a visible cursor and Backspace.
std::string ReadLine(std::string_view prompt);

// Extended key strings.
inline const std::string kKeyUp{'\0', 'H'};
inline const std::string kKeyDown{'\0', 'P'};
inline const std::string kKeyLeft{'\0', 'K'};
inline const std::string kKeyRight{'\0', 'M'};
inline const std::string kKeyPageUp{'\0', 'I'};
inline const std::string kKeyPageDown{'\0', 'Q'};
std::string FunctionKey(int number);  // F1..F10: "\0" + scan code 59..68

// F1 to F10: a press runs the handler at the next step boundary and never reaches ReadKey.
// Arming an armed key again replaces nothing.
void ArmKeyTrap(int functionKey, std::function<void()> handler);
void DisarmAllKeyTraps();

// Runs the handlers of trapped keys that wait (never nested) and lets the face show the screen
// and take input. Every platform call starts with it; long loops of game code may call it too.
void StepBoundary();

}  // namespace zavo
