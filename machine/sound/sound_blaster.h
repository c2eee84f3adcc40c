// The Sound Blaster card on the machine's ports: DSP reset and identification, and the OPL2's
// index, data and status ports with the chip's two timers.
//
// Card time. Each access to the card's ports takes 2 us, about an 8-bit ISA bus cycle with the
// card's wait states; the timers run on card time = machine clock + accesses x 2 us. So a
// polling loop sees a timer expire even on the virtual clock, where polling moves no time, and
// 64 status reads (128 us) outlast timer 1's shortest period of 80 us, as on a real PC.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "machine/clock.h"
#include "machine/io_space.h"

namespace zavo::machine::sound {

constexpr std::uint16_t kCardBasePort = 0x220;
constexpr double kPortAccessSeconds = 2e-6;

struct OplWrite {
  double time = 0.0;  // machine Clock::Now()
  std::uint8_t reg = 0;
  std::uint8_t value = 0;
};

class SoundBlaster {
 public:
  // `onWrite` gets every register write that makes sound (all but the timer registers).
  SoundBlaster(const Clock& clock, std::function<void(const OplWrite&)> onWrite);

  // Claims base .. base + 15 and the AdLib ports 0x388 and 0x389 that the card also answers.
  void Attach(IoSpace& io, std::uint16_t base = kCardBasePort);

  std::uint8_t In(std::uint16_t offset);
  void Out(std::uint16_t offset, std::uint8_t value);
  std::uint8_t FmStatus();
  void FmIndex(std::uint8_t reg) { index_ = reg; }
  void FmData(std::uint8_t value);

  double CardTime() const;
  // The latest register writes (up to 65536), oldest first, for tests.
  std::vector<OplWrite> Writes() const { return {writes_.begin(), writes_.end()}; }
  void ClearWrites() { writes_.clear(); }

 private:
  struct Timer {
    double period = 0.0;  // seconds
    bool running = false;
    bool masked = false;
    bool flag = false;
    double nextOverflow = 0.0;  // card time
  };
  void Access() { ++accesses_; }
  void UpdateTimers();
  void TimerControl(std::uint8_t value);

  const Clock& clock_;
  std::function<void(const OplWrite&)> onWrite_;
  std::uint64_t accesses_ = 0;
  std::uint8_t index_ = 0;
  std::uint8_t timerCount_[2] = {0, 0};
  Timer timers_[2];
  std::deque<OplWrite> writes_;

  // DSP
  bool resetHigh_ = false;
  std::deque<std::uint8_t> dspOut_;  // bytes waiting to be read
  int command_ = -1;                 // command waiting for its data byte
  std::uint8_t lastRead_ = 0xFF;
};

}  // namespace zavo::machine::sound
