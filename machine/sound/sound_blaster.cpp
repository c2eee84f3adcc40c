/*
 * Plays the card's side of port traffic: FM index and data, the two FM timers, and the few DSP
 * commands by which a program detects the card. Both port ranges lead to the same In and Out,
 * which work on offsets from the base. FM writes other than those to the timer registers go on to
 * onWrite_. Timers are not run in the background but brought up to date when a status read or a
 * timer register write needs them.
 */
#include "machine/sound/sound_blaster.h"

#include <cmath>

namespace zavo::machine::sound {
namespace {

constexpr std::size_t kWriteLogCapacity = 65536;
constexpr double kTimerTick[2] = {80e-6, 320e-6};

}  // namespace

SoundBlaster::SoundBlaster(const Clock& clock, std::function<void(const OplWrite&)> onWrite)
    : clock_(clock), onWrite_(std::move(onWrite)) {}

// The handlers hold a pointer to this card, so it must outlive its ranges in `io`.
void SoundBlaster::Attach(IoSpace& io, std::uint16_t base) {
  io.Attach(
      base, 16, [this, base](std::uint16_t port) { return In(static_cast<std::uint16_t>(port - base)); },
      [this, base](std::uint16_t port, std::uint8_t value) {
        Out(static_cast<std::uint16_t>(port - base), value);
      });
  io.Attach(
      0x388, 2,
      [this](std::uint16_t port) { return In(port == 0x388 ? 8 : 9); },
      [this](std::uint16_t port, std::uint8_t value) { Out(port == 0x388 ? 8 : 9, value); });
}

// Time also grows with accesses_, so a timer can overflow in a polling loop while the clock stands
// still.
double SoundBlaster::CardTime() const {
  return clock_.Now() + static_cast<double>(accesses_) * kPortAccessSeconds;
}

std::uint8_t SoundBlaster::In(std::uint16_t offset) {
  Access();
  switch (offset) {
    case 0x8:
      return FmStatus();
    case 0xA:  // DSP read data
      if (!dspOut_.empty()) {
        // Once the queue is empty, further reads repeat the last byte.
        lastRead_ = dspOut_.front();
        dspOut_.pop_front();
      }
      return lastRead_;
    case 0xC:  // write status: never busy
      return 0x7F;
    case 0xE:  // read-buffer status
      return dspOut_.empty() ? 0x7F : 0xFF;
    default:
      return 0xFF;
  }
}

void SoundBlaster::Out(std::uint16_t offset, std::uint8_t value) {
  Access();
  switch (offset) {
    case 0x6: {  // DSP reset: a 1 then a 0 resets it, and it answers 0xAA
      const bool high = (value & 1) != 0;
      // Only the fall from 1 to 0 resets; a 0 on its own does nothing. Unread answers and a
      // half-given command are discarded first, leaving 0xAA as the next byte read.
      if (resetHigh_ && !high) {
        dspOut_.clear();
        command_ = -1;
        dspOut_.push_back(0xAA);
      }
      resetHigh_ = high;
      break;
    }
    case 0xC:  // DSP command or data
      // The byte after 0xE0 comes back inverted, 0xAA as 0x55. This test comes first so that a
      // data byte of 0xE0 or 0xE1 is not taken for a command.
      if (command_ == 0xE0) {
        dspOut_.push_back(static_cast<std::uint8_t>(~value));
        command_ = -1;
      } else if (value == 0xE0) {
        command_ = 0xE0;
      } else if (value == 0xE1) {  // version 2.01
        dspOut_.push_back(0x02);
        dspOut_.push_back(0x01);
      }
      break;
    case 0x8:
      FmIndex(value);
      break;
    case 0x9:
      FmData(value);
      break;
    default:
      break;
  }
}

void SoundBlaster::FmData(std::uint8_t value) {
  // Stamped with the machine clock rather than CardTime, since the mixer's timeline runs on
  // machine time.
  const OplWrite write{clock_.Now(), index_, value};
  writes_.push_back(write);
  if (writes_.size() > kWriteLogCapacity) writes_.pop_front();
  switch (index_) {
    case 0x02:
    case 0x03:
      UpdateTimers();
      timerCount_[index_ - 2] = value;
      break;
    case 0x04:
      TimerControl(value);
      break;
    default:
      if (onWrite_) onWrite_(write);
      break;
  }
}

void SoundBlaster::TimerControl(std::uint8_t value) {
  // Settles past overflows first; otherwise one from before a flag reset would raise the flag
  // again at the next look.
  UpdateTimers();
  if (value & 0x80) {  // reset the flags; the other bits are ignored
    timers_[0].flag = timers_[1].flag = false;
    return;
  }
  const double now = CardTime();
  for (int i = 0; i < 2; ++i) {
    Timer& timer = timers_[i];
    timer.masked = (value & (i == 0 ? 0x40 : 0x20)) != 0;
    if (timer.masked) timer.flag = false;  // a mask also clears the flag it hides
    const bool start = (value & (i == 0 ? 0x01 : 0x02)) != 0;
    if (start && !timer.running) {
      // A count of 0 gives 256 ticks, 20.48 ms on the first timer; 255 gives one tick, so the
      // period is never zero. Writing the start bit to a running timer does not restart it.
      timer.period = (256 - timerCount_[i]) * kTimerTick[i];
      timer.nextOverflow = now + timer.period;
    }
    timer.running = start;
  }
}

void SoundBlaster::UpdateTimers() {
  const double now = CardTime();
  for (Timer& timer : timers_) {
    if (!timer.running || now < timer.nextOverflow) continue;
    // It overflowed (perhaps several times) since the last look, and reloads each time.
    if (!timer.masked) timer.flag = true;
    // With a period of 80, a next overflow at 100 and now at 300, three have passed (100, 180,
    // 260) and the next is at 340.
    const double overflows = std::floor((now - timer.nextOverflow) / timer.period) + 1.0;
    timer.nextOverflow += overflows * timer.period;
  }
}

// Reading leaves the flags set. The first timer's flag alone gives 0xC6, both give 0xE6.
std::uint8_t SoundBlaster::FmStatus() {
  UpdateTimers();
  std::uint8_t status = 0x06;  // the OPL2's unused low bits read as ones
  if (timers_[0].flag) status |= 0x40;
  if (timers_[1].flag) status |= 0x20;
  if (timers_[0].flag || timers_[1].flag) status |= 0x80;
  return status;
}

}  // namespace zavo::machine::sound
