// DetectSoundHardware: the DSP and FM chip probes, talking to the card's ports.
#include "platform/ports.h"
#include "sound/card_settings.h"

namespace zavo {
namespace {

// Counted delay passes; volatile so the compiler keeps the loop the probe's timing relies on.
void BusyDelay(unsigned passes) {
  volatile unsigned left = passes;
  while (left > 0) {
    const unsigned now = left;
    left = now - 1;
  }
}

constexpr int kDspPolls = 512;
constexpr int kResetReads = 32;
constexpr int kStatusReads = 64;

// Waits for bit 7 of base + 0xE before taking the byte from base + 0xA. When 512 polls pass
// without it, byte keeps the caller's value.
bool ReadDsp(std::uint16_t base, std::uint8_t& byte) {
  for (int poll = 0; poll < kDspPolls; ++poll) {
    if (InPort(base + 0xE) & 0x80) {
      byte = InPort(base + 0xA);
      return true;
    }
  }
  return false;
}

bool WriteDsp(std::uint16_t base, std::uint8_t byte) {
  for (int poll = 0; poll < kDspPolls; ++poll) {
    if ((InPort(base + 0xC) & 0x80) == 0) {
      OutPort(base + 0xC, byte);
      return true;
    }
  }
  return false;
}

// Pulses the reset port (1, a pause, then 0) and expects the ready byte 0xAA. A second check sends
// command 0xE0 with 0xC6, which a Sound Blaster DSP answers with the complement, 0x39.
bool DspAnswers(std::uint16_t base) {
  OutPort(base + 6, 1);
  volatile std::uint8_t count = 0;  // 256 decrements of an 8-bit counter, wrapping to 0
  do {
    const std::uint8_t now = count;
    count = static_cast<std::uint8_t>(now - 1);
  } while (count != 0);
  OutPort(base + 6, 0);

  bool ready = false;
  // Bytes other than 0xAA are dropped and the read repeated, so a silent port costs at most 32 x
  // 512 = 16384 status polls.
  for (int attempt = 0; attempt < kResetReads && !ready; ++attempt) {
    std::uint8_t byte = 0;
    ready = ReadDsp(base, byte) && byte == 0xAA;
  }
  if (!ready) return false;
  if (!WriteDsp(base, 0xE0) || !WriteDsp(base, 0xC6)) return false;
  std::uint8_t answer = 0;
  return ReadDsp(base, answer) && answer == 0x39;
}

// The register index must reach the chip before the value, and each write needs its pause before
// the next access.
void WriteFm(const CardSettings& settings, std::uint8_t reg, std::uint8_t value) {
  OutPort(settings.basePort + 8, reg);
  BusyDelay(settings.fmIndexDelay);
  OutPort(settings.basePort + 9, value);
  BusyDelay(settings.fmDataDelay);
}

bool WaitFmStatus(std::uint16_t base, std::uint8_t wanted) {
  for (int read = 0; read < kStatusReads; ++read) {
    if ((InPort(base + 8) & 0xE0) == wanted) return true;
  }
  return false;
}

// Timer test: with both timers masked and the flags cleared, the top three status bits must be 0.
// Timer 1 then starts from 0xFF, one step before overflow, and must raise its own flag and the
// common one, giving 0xC0.
bool FmChipAnswers(const CardSettings& settings) {
  WriteFm(settings, 0x01, 0x00);
  WriteFm(settings, 0x04, 0x60);
  WriteFm(settings, 0x04, 0x80);
  if (!WaitFmStatus(settings.basePort, 0x00)) return false;
  WriteFm(settings, 0x02, 0xFF);
  WriteFm(settings, 0x04, 0x21);
  if (!WaitFmStatus(settings.basePort, 0xC0)) return false;
  WriteFm(settings, 0x04, 0x60);
  WriteFm(settings, 0x04, 0x80);
  return true;
}

}  // namespace

std::uint16_t DetectSoundHardware(const CardSettings& settings) {
  std::uint16_t result = 0;
  // The probes are independent, so an FM chip is found without a DSP; both together give 4 + 2 =
  // 6.
  if (DspAnswers(settings.basePort)) result += kDspPresent;
  if (FmChipAnswers(settings)) result += kFmChipPresent;
  return result;
}

}  // namespace zavo
