#include "platform/ports.h"

#include "machine/machine.h"

namespace zavo {

// No step boundary here: a port access is one step of a driver's register sequence, and a trap
// handler run in its middle would find the chip half-written.
std::uint8_t InPort(std::uint16_t port) { return machine::TheMachine().io.In(port); }

void OutPort(std::uint16_t port, std::uint8_t value) { machine::TheMachine().io.Out(port, value); }

}  // namespace zavo
