#pragma once
#include <cstdint>

namespace zavo {

std::uint8_t InPort(std::uint16_t port);  // 0xFF where no device answers
void OutPort(std::uint16_t port, std::uint8_t value);

}  // namespace zavo
