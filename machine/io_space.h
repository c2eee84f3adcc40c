// The machine's 64 K I/O port space. Devices (the Sound Blaster card) claim port ranges.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace zavo::machine {

class IoSpace {
 public:
  using Reader = std::function<std::uint8_t(std::uint16_t port)>;
  using Writer = std::function<void(std::uint16_t port, std::uint8_t value)>;

  // Claims ports first .. first + count - 1.
  void Attach(std::uint16_t first, std::uint16_t count, Reader reader, Writer writer);
  void DetachAll();

  std::uint8_t In(std::uint16_t port) const;  // 0xFF where no device answers
  void Out(std::uint16_t port, std::uint8_t value);

 private:
  struct Range {
    std::uint16_t first;
    std::uint16_t count;
    Reader reader;
    Writer writer;
  };
  std::vector<Range> ranges_;
};

}  // namespace zavo::machine
