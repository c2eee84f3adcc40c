#include <gtest/gtest.h>

#include "machine/sound/sound_blaster.h"
#include "platform/ports.h"
#include "sound/card_settings.h"
#include "tests/sound/sound_fixture.h"

namespace zavo::test {
namespace {

using machine::sound::SoundBlaster;

TEST_F(SoundTest, CardAtItsPortIsFoundWhole) {
  CardSettings settings;
  EXPECT_EQ(DetectSoundHardware(settings), 6);
  // The probe leaves both timers masked and their flags clear, so it can run again.
  EXPECT_EQ(InPort(0x228) & 0xE0, 0);
  EXPECT_EQ(DetectSoundHardware(settings), 6);
}

// Reads and writes at the card's ports by a probe that finds nothing must stay within the
// counts the probe is allowed: 32 reset reads of up to 512 polls, 512 polls per DSP byte and 64
// status reads per FM wait, and a handful of writes.
constexpr int kMostAccesses = 32 * (512 + 1) + 3 * 513 + 2 * 64 + 40;

struct Absent {
  const char* what;
  std::uint16_t base;
  bool cardInstalled;
};

class AbsentCardTest : public SoundTest, public ::testing::WithParamInterface<Absent> {};

TEST_P(AbsentCardTest, GivesZeroAfterBoundedWaits) {
  if (!GetParam().cardInstalled) machine::sound::RemoveSound();
  int accesses = 0;
  // A bus that floats (reads 0xFF) where the probe looks, counting what it is asked.
  M().io.Attach(GetParam().base, 16, [&](std::uint16_t) { ++accesses; return std::uint8_t{0xFF}; },
                [&](std::uint16_t, std::uint8_t) { ++accesses; });
  CardSettings settings;
  settings.basePort = GetParam().base;
  EXPECT_EQ(DetectSoundHardware(settings), 0);
  EXPECT_GT(accesses, 0);
  EXPECT_LE(accesses, kMostAccesses);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsentCardTest,
                         ::testing::Values(Absent{"other base", 0x240, true},
                                           Absent{"no card", 0x220, false}),
                         [](const auto& info) { return std::string(info.param.what) == "no card" ? "NoCard" : "OtherBase"; });

TEST_F(SoundTest, OnlyAnFmChipGivesTwo) {
  machine::sound::RemoveSound();
  SoundBlaster chip(M().clock, nullptr);
  // An AdLib-like card: only the FM ports answer.
  M().io.Attach(0x220, 16,
                [&](std::uint16_t port) { return port == 0x228 ? chip.In(8) : std::uint8_t{0xFF}; },
                [&](std::uint16_t port, std::uint8_t value) {
                  if (port == 0x228 || port == 0x229) chip.Out(static_cast<std::uint16_t>(port - 0x220), value);
                });
  EXPECT_EQ(DetectSoundHardware(CardSettings{}), 2);
}

void WriteFm(std::uint8_t reg, std::uint8_t value) {
  OutPort(0x228, reg);
  OutPort(0x229, value);
}

// How many status reads it takes until the status (masked to its flags) equals `wanted`;
// -1 when 1000 reads do not get there.
int ReadsUntil(std::uint8_t wanted) {
  for (int read = 1; read <= 1000; ++read) {
    if ((InPort(0x228) & 0xE0) == wanted) return read;
  }
  return -1;
}

TEST_F(SoundTest, TimerOneFlagsAfterItsPeriodInPortTime) {
  WriteFm(0x04, 0x60);
  WriteFm(0x04, 0x80);
  WriteFm(0x02, 0xFF);
  WriteFm(0x04, 0x21);
  // 80 us at 2 us per access: about 40 reads, well inside the probe's 64.
  const int reads = ReadsUntil(0xC0);
  EXPECT_GE(reads, 35);
  EXPECT_LE(reads, 45);
}

TEST_F(SoundTest, TimerFlagsFollowMasksAndResets) {
  struct Step {
    std::uint8_t reg, value;
    double advance;       // seconds of clock time after the write
    std::uint8_t status;  // the flags then
  };
  const Step steps[] = {
      {0x02, 0x00, 0.0, 0x00},
      {0x04, 0x01, 0.0, 0x00},     // started: 256 x 80 us = 20.48 ms to go
      {0x04, 0x01, 0.019, 0x00},   // still running, not yet
      {0x04, 0x01, 0.002, 0xC0},   // past its period: timer 1 and IRQ
      {0x04, 0x80, 0.0, 0x00},     // reset clears the flags
      {0x04, 0x40, 0.0, 0x00},     // stopped and masked
      {0x03, 0xFF, 0.0, 0x00},
      {0x04, 0x42, 0.001, 0xA0},   // timer 2 (320 us) runs while timer 1 is masked
      {0x04, 0x80, 0.0, 0x00},
      {0x04, 0x60, 0.001, 0x00},   // both masked: no flags whatever the time
      {0x04, 0x02, 0.001, 0xA0},   // timer 2 unmasked again: flags on its next overflow
      {0x04, 0x22, 0.0, 0x00},     // masking it clears its flag and the IRQ flag, still running
      {0x02, 0xFF, 0.0, 0x00},
      {0x04, 0x03, 0.001, 0xE0},   // both running unmasked: both flags
      {0x04, 0x43, 0.0, 0xA0},     // masking timer 1 takes only its flag away
  };
  for (const Step& step : steps) {
    WriteFm(step.reg, step.value);
    Advance(step.advance);
    EXPECT_EQ(InPort(0x228) & 0xE0, step.status)
        << "after register " << int(step.reg) << " <- " << int(step.value);
  }
}

TEST_F(SoundTest, DspAnswersResetAndIdentification) {
  OutPort(0x226, 1);
  OutPort(0x226, 0);
  ASSERT_TRUE(InPort(0x22E) & 0x80);
  EXPECT_EQ(InPort(0x22A), 0xAA);
  EXPECT_FALSE(InPort(0x22E) & 0x80);
  EXPECT_FALSE(InPort(0x22C) & 0x80);
  OutPort(0x22C, 0xE0);
  OutPort(0x22C, 0x5A);
  ASSERT_TRUE(InPort(0x22E) & 0x80);
  EXPECT_EQ(InPort(0x22A), 0xA5);
}

TEST_F(SoundTest, RegisterWritesAreLoggedWithTheClock) {
  Advance(1.5);
  WriteFm(0xA0, 0x44);
  const auto writes = Sound().Card().Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].reg, 0xA0);
  EXPECT_EQ(writes[0].value, 0x44);
  EXPECT_DOUBLE_EQ(writes[0].time, Now());
}

}  // namespace
}  // namespace zavo::test
