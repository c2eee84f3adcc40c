// What the BLASTER variable says of the Sound Blaster card, and the probe of its ports.
#pragma once
#include <cstdint>

namespace zavo {

struct CardSettings {
  std::uint16_t basePort = 0x220;     // key "A"; DSP and FM ports are offsets from it
  std::uint16_t irq = 0;              // key "I"; recorded only
  std::uint16_t dmaChannel = 1;       // key "D"; recorded only
  std::uint16_t fmIndexDelay = 100;   // busy-loop passes after writing an FM register index
  std::uint16_t fmDataDelay = 600;    // busy-loop passes after writing an FM register value
};

// Results of ParseBlasterVariable.
constexpr std::uint16_t kBlasterOk = 0;
constexpr std::uint16_t kBlasterMissing = 1;
constexpr std::uint16_t kBlasterBadPort = 2;
constexpr std::uint16_t kBlasterBadIrq = 3;
constexpr std::uint16_t kBlasterBadDma = 4;

// Reads BLASTER into `settings`: keys "A" (hex), "I" and "D" (decimal), in that order. A key that
// fails stops the parse; the keys before it stay stored. Returns one of the codes above.
std::uint16_t ParseBlasterVariable(CardSettings& settings);

// Bits of DetectSoundHardware's result.
constexpr std::uint16_t kDspPresent = 4;
constexpr std::uint16_t kFmChipPresent = 2;

// Probes the DSP and the FM chip at the settings' base port; every wait is bounded, so no card
// means a quick 0. Leaves both FM timers masked and their flags cleared when the chip answers.
std::uint16_t DetectSoundHardware(const CardSettings& settings);

}  // namespace zavo
