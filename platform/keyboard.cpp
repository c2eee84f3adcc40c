#include "platform/keyboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "machine/text_screen.h"
#include "platform/console.h"
#include "platform/service.h"

namespace zavo {
namespace {

constexpr double kPollSeconds = 0.001;

// Runs the handlers of the trap presses that wait, one after the other; never nested.
void RunWaitingTraps(machine::Machine& m) {
  if (m.runningTrap) return;
  struct Guard {
    machine::Machine& m;
    explicit Guard(machine::Machine& machine) : m(machine) { m.runningTrap = true; }
    ~Guard() { m.runningTrap = false; }
  } guard(m);
  while (auto press = m.keyboard.TakeTrapPress()) {
    // A copy: the handler may arm or disarm traps while it runs.
    const auto handler = m.trapHandlers[static_cast<std::size_t>(*press - 1)];
    if (handler) handler();
  }
}

}  // namespace

machine::Machine& ServiceMachine() {
  StepBoundary();
  return machine::TheMachine();
}

void IdleFor(double seconds) {
  auto& m = machine::TheMachine();
  if (m.host != nullptr) {
    m.host->Idle(m, seconds);
  } else {
    m.clock.Advance(std::max(seconds, kPollSeconds));
  }
}

void StepBoundary() {
  auto& m = machine::TheMachine();
  m.lastCallWasClock = false;
  if (m.host != nullptr) m.host->Pump(m);
  if (m.keyboard.TrapPressWaiting() && !m.runningTrap) {
    RunWaitingTraps(m);
    // Show what the handlers drew before the interrupted code goes on.
    if (m.host != nullptr) m.host->Pump(m);
  }
}

std::string FunctionKey(int number) {
  if (number < 1 || number > machine::kTrapKeys) return {};
  return std::string{'\0', static_cast<char>(58 + number)};
}

void ArmKeyTrap(int functionKey, std::function<void()> handler) {
  auto& m = ServiceMachine();
  if (functionKey < 1 || functionKey > machine::kTrapKeys) return;
  if (m.keyboard.IsTrapped(functionKey)) return;
  m.trapHandlers[static_cast<std::size_t>(functionKey - 1)] = std::move(handler);
  m.keyboard.SetTrapped(functionKey, true);
}

void DisarmAllKeyTraps() {
  auto& m = machine::TheMachine();
  for (int key = 1; key <= machine::kTrapKeys; ++key) m.keyboard.SetTrapped(key, false);
  // Handlers are kept until the end of the running one: it may be the caller.
  if (!m.runningTrap) {
    for (auto& handler : m.trapHandlers) handler = nullptr;
  }
}

std::string ReadKey() {
  auto& m = ServiceMachine();
  std::string key = m.keyboard.Pop();
  if (!key.empty()) return key;
  IdleFor(kPollSeconds);
  StepBoundary();
  return machine::TheMachine().keyboard.Pop();
}

std::string ReadLine(std::string_view prompt) {
  auto& m = ServiceMachine();
  PutText(prompt);
  PutText("? ");
  const bool cursorWas = m.video.cursorVisible;
  ShowCursor(true);
  // The line stays on the prompt's row, so nothing typed wraps or scrolls the screen away.
  auto& video = machine::TheMachine().video;
  const int startColumn = video.wrapPending ? video.columns + 1 : video.cursorColumn;
  const int room = std::max(0, video.columns - startColumn);
  std::string line;
  for (;;) {
    const std::string key = ReadKey();
    if (key.empty()) continue;
    auto& v = machine::TheMachine().video;
    if (key == "\r" || key == "\n") break;
    if (key == "\b" || key == std::string(1, '\x7f')) {
      if (line.empty()) continue;
      line.pop_back();
      machine::MoveTextCursor(v, v.cursorRow, v.cursorColumn - 1);
      machine::PutCharacter(v, ' ');
      machine::MoveTextCursor(v, v.cursorRow, v.cursorColumn - 1);
      continue;
    }
    if (key.size() != 1) continue;  // extended keys
    const auto code = static_cast<unsigned char>(key[0]);
    if (code < 32) continue;  // other control keys
    if (static_cast<int>(line.size()) >= room) continue;
    line.push_back(key[0]);
    machine::PutCharacter(v, code);
  }
  auto& v = machine::TheMachine().video;
  machine::LineEnd(v);
  ShowCursor(cursorWas);
  return line;
}

}  // namespace zavo
