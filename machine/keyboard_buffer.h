// The BIOS keyboard buffer: DOS key strings ("" never stored; one char, or "\0" + scan code char).
// Function keys F1..F10 whose trap is armed never enter the buffer: they are noted as waiting
// traps, which the platform runs at its next step boundary.
#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace zavo::machine {

constexpr int kTrapKeys = 10;  // F1..F10, scan codes 59..68

// 1..10 for the key strings of F1..F10, else 0.
int FunctionKeyNumber(const std::string& key);

class KeyboardBuffer {
 public:
  // Keys beyond this many unread ones are dropped, as a full BIOS buffer drops them.
  static constexpr std::size_t kCapacity = 256;

  void Push(std::string key);
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  std::string Pop();  // "" when empty
  void Clear() { keys_.clear(); }

  // Traps: number 1..10; other numbers are ignored.
  void SetTrapped(int functionKey, bool trapped);
  bool IsTrapped(int functionKey) const;
  // The oldest waiting trap press (1..10), removed; nothing when none waits.
  std::optional<int> TakeTrapPress();
  bool TrapPressWaiting() const { return !trapPresses_.empty(); }

 private:
  static constexpr std::size_t kTrapPressLimit = 32;
  std::deque<std::string> keys_;
  std::array<bool, kTrapKeys> trapped_{};
  std::deque<int> trapPresses_;
};

}  // namespace zavo::machine
