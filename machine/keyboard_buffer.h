// The BIOS keyboard buffer: DOS key strings ("" never stored; one char, or "\0" + scan code char).
#pragma once
#include <deque>
#include <string>

namespace zavo::machine {

class KeyboardBuffer {
 public:
  void Push(std::string key);
  bool Empty() const { return keys_.empty(); }
  std::string Pop();  // "" when empty
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace zavo::machine
