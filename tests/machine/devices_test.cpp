/*
 * Checks the small devices of the emulated machine one by one, each built fresh in its test
 * without a host or the whole machine. The clock is tested in both its virtual and its real form,
 * the I/O space by attaching handlers to port ranges and reading them back. Keys pushed into the
 * keyboard buffer come out either through the queue or, for armed function keys, through a
 * separate trap path. The speaker has to record a tone and report it to its listener.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/clock.h"
#include "machine/io_space.h"
#include "machine/keyboard_buffer.h"
#include "machine/speaker.h"

namespace zavo::machine {
namespace {

TEST(Clock, VirtualTimeOfDayWrapsAtMidnightButNowDoesNot) {
  // Half a second before midnight: one second more gives 86400.5, which wraps to 0.5, while Now
  // counts from the creation of the clock.
  Clock clock = Clock::Virtual(86399.5);
  EXPECT_DOUBLE_EQ(clock.TimeOfDay(), 86399.5);
  clock.Advance(1.0);
  EXPECT_DOUBLE_EQ(clock.Now(), 1.0);
  EXPECT_NEAR(clock.TimeOfDay(), 0.5, 1e-9);
  clock.Advance(-5.0);  // time never runs back
  EXPECT_DOUBLE_EQ(clock.Now(), 1.0);
}

TEST(Clock, RealClockRunsAndIgnoresAdvance) {
  Clock clock = Clock::Real();
  EXPECT_FALSE(clock.IsVirtual());
  const double before = clock.Now();
  clock.Advance(1000.0);
  // If Advance worked here the difference would be at least 1000; the limit of 500 leaves room for
  // a slow test run.
  EXPECT_LT(clock.Now() - before, 500.0);
  EXPECT_GE(clock.TimeOfDay(), 0.0);
  EXPECT_LT(clock.TimeOfDay(), kSecondsPerDay);
}

TEST(IoSpace, UnclaimedPortsReadFFAndLaterDevicesWin) {
  IoSpace io;
  EXPECT_EQ(io.In(0x220), 0xFF);
  int written = -1;
  // The range covers 0x220 to 0x22F, and the reader receives the full port number, not an offset.
  io.Attach(0x220, 16, [](std::uint16_t port) { return static_cast<std::uint8_t>(port - 0x220); },
            [&](std::uint16_t, std::uint8_t value) { written = value; });
  EXPECT_EQ(io.In(0x22F), 0x0F);
  EXPECT_EQ(io.In(0x230), 0xFF);
  EXPECT_EQ(io.In(0x21F), 0xFF);
  io.Out(0x228, 7);
  EXPECT_EQ(written, 7);
  // Overlaps two ports of the first device; its other ports, such as 0x227, must still answer as
  // before.
  io.Attach(0x228, 2, [](std::uint16_t) { return std::uint8_t{0xAA}; }, nullptr);
  EXPECT_EQ(io.In(0x228), 0xAA);
  EXPECT_EQ(io.In(0x227), 0x07);
  // The end of this range is 0x10000, which does not fit in 16 bits, so a wrapped end would make
  // the port unreachable.
  io.Attach(0xFFFF, 1, [](std::uint16_t) { return std::uint8_t{1}; }, nullptr);
  EXPECT_EQ(io.In(0xFFFF), 1);
  io.DetachAll();
  EXPECT_EQ(io.In(0x220), 0xFF);
}

TEST(KeyboardBuffer, KeepsOrderDropsEmptyAndOverflow) {
  KeyboardBuffer keys;
  keys.Push("");
  EXPECT_TRUE(keys.Empty());
  keys.Push("a");
  // Built from a list because a plain literal would end at the zero byte that marks an extended
  // key.
  keys.Push(std::string{'\0', 'H'});
  EXPECT_EQ(keys.Pop(), "a");
  EXPECT_EQ(keys.Pop(), std::string({'\0', 'H'}));
  EXPECT_EQ(keys.Pop(), "");
  for (std::size_t i = 0; i < KeyboardBuffer::kCapacity + 10; ++i) keys.Push("x");
  EXPECT_EQ(keys.Size(), KeyboardBuffer::kCapacity);
}

TEST(KeyboardBuffer, ArmedFunctionKeysBecomeTrapPresses) {
  KeyboardBuffer keys;
  keys.SetTrapped(5, true);
  keys.SetTrapped(0, true);   // not a function key: ignored
  keys.SetTrapped(11, true);  // neither
  keys.Push(std::string{'\0', static_cast<char>(63)});  // F5
  keys.Push(std::string{'\0', static_cast<char>(64)});  // F6, not armed
  // F6 comes out first although F5 was pushed before it: an armed key never enters the queue.
  EXPECT_EQ(keys.Pop(), std::string({'\0', static_cast<char>(64)}));
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(keys.TakeTrapPress(), 5);
  EXPECT_EQ(keys.TakeTrapPress(), std::nullopt);
}

TEST(KeyboardBuffer, FunctionKeyNumbers) {
  struct Case {
    std::string key;
    int number;
  };
  // Codes 59 to 68 after a zero byte are F1 to F10, and the neighbours 58 and 69 give 0. A plain
  // ';' also has code 59, but without the zero byte it is an ordinary character.
  const Case cases[] = {{{'\0', static_cast<char>(59)}, 1}, {{'\0', static_cast<char>(68)}, 10},
                        {{'\0', static_cast<char>(58)}, 0}, {{'\0', static_cast<char>(69)}, 0},
                        {"a", 0},                           {{';'}, 0},
                        {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(FunctionKeyNumber(c.key), c.number);
}

TEST(Speaker, LogsTonesSetsBusyUntilAndTellsTheListener) {
  Speaker speaker;
  int heard = 0;
  speaker.onTone = [&](const Tone& tone) { heard = tone.frequency; };
  // The tone starts at 2.0 and lasts 0.5, hence busy until 2.5. The listener is called within
  // Start, so its result can be checked at once.
  speaker.Start(Tone{2.0, 0.5, 440});
  EXPECT_DOUBLE_EQ(speaker.BusyUntil(), 2.5);
  EXPECT_EQ(heard, 440);
  ASSERT_EQ(speaker.Log().size(), 1u);
  speaker.Clear();
  EXPECT_TRUE(speaker.Log().empty());
}

}  // namespace
}  // namespace zavo::machine
