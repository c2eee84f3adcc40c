// AdPlug's cores behind one interface. The OPL3 cores change waveforms on 0xE0..0xF5 writes
// even while waveform select (0x01 bit 5) is off, which an OPL2 never does, so those writes
// are held back here and replayed when it is switched on.
#include "machine/sound/opl_chip.h"

#include <adplug/nemuopl.h>
#include <adplug/temuopl.h>
#include <adplug/wemuopl.h>

namespace zavo::machine::sound {

void OplChip::Write(std::uint8_t reg, std::uint8_t value) {
  if (reg >= 0xE0 && reg <= 0xF5) {
    waves_[reg - 0xE0] = value & 0x03;
    WriteCore(reg, waveSelect_ ? (value & 0x03) : 0);
    return;
  }
  WriteCore(reg, value);
  if (reg == 0x01) {
    const bool on = (value & 0x20) != 0;
    if (on != waveSelect_) {
      waveSelect_ = on;
      for (int i = 0; i < 0x16; ++i)
        WriteCore(static_cast<std::uint8_t>(0xE0 + i), on ? waves_[i] : 0);
    }
  }
}

namespace {

class MameChip : public OplChip {
 public:
  explicit MameChip(int rate) : core_(rate, true, false) { core_.init(); }
  void Render(std::int16_t* out, int frames) override { core_.update(out, frames); }
  std::string_view Name() const override { return "mame"; }

 protected:
  void WriteCore(std::uint8_t reg, std::uint8_t value) override { core_.write(reg, value); }

 private:
  CTemuopl core_;
};

class WoodyChip : public OplChip {
 public:
  explicit WoodyChip(int rate) : core_(rate, true, false) { core_.init(); }
  void Render(std::int16_t* out, int frames) override { core_.update(out, frames); }
  std::string_view Name() const override { return "woody"; }
  float Gain() const override { return 4.25f; }  // measured against mame on one voice

 protected:
  void WriteCore(std::uint8_t reg, std::uint8_t value) override { core_.write(reg, value); }

 private:
  CWemuopl core_;
};

// Nuked always renders stereo; in OPL2 mode both sides carry the same signal.
class NukedChip : public OplChip {
 public:
  explicit NukedChip(int rate) : core_(rate) { core_.init(); }
  void Render(std::int16_t* out, int frames) override {
    stereo_.resize(static_cast<std::size_t>(frames) * 2);
    core_.update(stereo_.data(), frames);
    for (int i = 0; i < frames; ++i) out[i] = stereo_[static_cast<std::size_t>(i) * 2];
  }
  std::string_view Name() const override { return "nuked"; }
  float Gain() const override { return 4.0f; }  // measured against mame on one voice

 protected:
  void WriteCore(std::uint8_t reg, std::uint8_t value) override { core_.write(reg, value); }

 private:
  CNemuopl core_;
  std::vector<short> stereo_;
};

}  // namespace

std::unique_ptr<OplChip> MakeOplChip(std::string_view name, int sampleRate) {
  if (name == "mame") return std::make_unique<MameChip>(sampleRate);
  if (name == "nuked") return std::make_unique<NukedChip>(sampleRate);
  if (name == "woody") return std::make_unique<WoodyChip>(sampleRate);
  return nullptr;
}

}  // namespace zavo::machine::sound
