/*
 * Sends each port access to the attached ranges, searched from the newest to the oldest, so a
 * later Attach can cover ports of an earlier one.
 */
#include "machine/io_space.h"

#include <utility>

namespace zavo::machine {

void IoSpace::Attach(std::uint16_t first, std::uint16_t count, Reader reader, Writer writer) {
  if (count == 0) return;
  ranges_.push_back(Range{first, count, std::move(reader), std::move(writer)});
}

void IoSpace::DetachAll() { ranges_.clear(); }

namespace {
// For first 0x388 and count 2, port 0x389 is at distance 1 and inside, 0x38A at distance 2 and
// outside.
bool Contains(std::uint16_t first, std::uint16_t count, std::uint16_t port) {
  return port >= first && static_cast<unsigned>(port - first) < count;
}
}  // namespace

std::uint8_t IoSpace::In(std::uint16_t port) const {
  // The device attached last answers first, like a card plugged in over an older one.
  for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it) {
    // A range without a reader is passed over, and an older one may answer.
    if (Contains(it->first, it->count, port) && it->reader) return it->reader(port);
  }
  return 0xFF;
}

void IoSpace::Out(std::uint16_t port, std::uint8_t value) {
  for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it) {
    if (Contains(it->first, it->count, port)) {
      // Unlike a read, a write stops at the newest range holding the port, even if that has no
      // writer.
      if (it->writer) it->writer(port, value);
      return;
    }
  }
}

}  // namespace zavo::machine
