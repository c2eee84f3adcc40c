/*
 * Sorts incoming keys into two queues: presses of armed function keys go to trapPresses_, the rest
 * to keys_. Each is first in, first out, and drops new arrivals when full.
 */
#include "machine/keyboard_buffer.h"

#include <utility>

namespace zavo::machine {

int FunctionKeyNumber(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return 0;
  const int scan = static_cast<unsigned char>(key[1]);
  return scan >= 59 && scan <= 68 ? scan - 58 : 0;
}

void KeyboardBuffer::Push(std::string key) {
  if (key.empty()) return;
  // Tested before the capacity, so a trapped key gets through even when the buffer is full. Past
  // the trap limit it is dropped, not stored as an ordinary key.
  if (const int number = FunctionKeyNumber(key); number != 0 && IsTrapped(number)) {
    if (trapPresses_.size() < kTrapPressLimit) trapPresses_.push_back(number);
    return;
  }
  if (keys_.size() >= kCapacity) return;
  keys_.push_back(std::move(key));
}

std::string KeyboardBuffer::Pop() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

// Disarming a key leaves its presses already in trapPresses_ waiting.
void KeyboardBuffer::SetTrapped(int functionKey, bool trapped) {
  if (functionKey < 1 || functionKey > kTrapKeys) return;
  trapped_[static_cast<std::size_t>(functionKey - 1)] = trapped;
}

bool KeyboardBuffer::IsTrapped(int functionKey) const {
  if (functionKey < 1 || functionKey > kTrapKeys) return false;
  return trapped_[static_cast<std::size_t>(functionKey - 1)];
}

std::optional<int> KeyboardBuffer::TakeTrapPress() {
  if (trapPresses_.empty()) return std::nullopt;
  const int number = trapPresses_.front();
  trapPresses_.pop_front();
  return number;
}

}  // namespace zavo::machine
