// The OPL2 chip, emulated by one of AdPlug's cores and kept to OPL2 behaviour.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zavo::machine::sound {

// Core names for ZAVO_OPL; the first is the default.
inline constexpr std::string_view kOplCores[] = {"mame", "nuked", "woody"};

class OplChip {
 public:
  virtual ~OplChip() = default;
  // A register write as on an OPL2: waveform registers act only while 0x01 bit 5 is set.
  void Write(std::uint8_t reg, std::uint8_t value);
  // Renders `frames` mono samples.
  virtual void Render(std::int16_t* out, int frames) = 0;
  virtual std::string_view Name() const = 0;
  // Gain that brings the core to a common loudness.
  virtual float Gain() const { return 1.0f; }

 protected:
  virtual void WriteCore(std::uint8_t reg, std::uint8_t value) = 0;

 private:
  bool waveSelect_ = false;
  std::uint8_t waves_[0x16] = {};  // registers 0xE0..0xF5 as written
};

// The named core at `sampleRate`, or nothing when the name is unknown.
std::unique_ptr<OplChip> MakeOplChip(std::string_view name, int sampleRate);

}  // namespace zavo::machine::sound
