// CPU per second of 9-voice FM audio for each OPL core, rendered through the mixer as the
// game does (128-frame blocks at 48 kHz, register writes time-stamped between them).
#include <ctime>
#include <cstdio>
#include <memory>

#include "machine/sound/mixer.h"
#include "machine/sound/opl_chip.h"
#include "sound/instrument_bank.h"

namespace {

using namespace zavo::machine::sound;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

constexpr int kOperator[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

// Nine voices of the built-in programs 0..8, a new note on each every quarter second.
void Script(Mixer& mixer, double seconds) {
  zavo::FmInstrumentBank bank{};
  zavo::LoadInstrumentBank(bank);
  auto w = [&](double t, int reg, int value) {
    mixer.Post(OplWrite{t, static_cast<std::uint8_t>(reg), static_cast<std::uint8_t>(value)});
  };
  w(0, 0x01, 0x20);
  for (int v = 0; v < 9; ++v) {
    const auto& ins = bank[static_cast<std::size_t>(v)];
    const int m = kOperator[v], c = m + 3;
    const int regs[11] = {0x20 + m, 0x20 + c, 0x40 + m, 0x40 + c, 0x60 + m, 0x60 + c,
                          0x80 + m, 0x80 + c, 0xE0 + m, 0xE0 + c, 0xC0 + v};
    for (int i = 0; i < 11; ++i) w(0, regs[i], ins[static_cast<std::size_t>(i)]);
  }
  for (double t = 0; t < seconds; t += 0.25) {
    for (int v = 0; v < 9; ++v) {
      const int fnum = 400 + 37 * v + static_cast<int>(t * 40) % 200;
      w(t, 0xB0 + v, 0x00);
      w(t, 0xA0 + v, fnum & 0xFF);
      w(t, 0xB0 + v, 0x20 | (3 + v % 3) << 2 | fnum >> 8);
    }
  }
}

}  // namespace

int main() {
  constexpr int kRate = 48000;
  constexpr double kSeconds = 20.0;
  constexpr int kBlock = 128;
  std::printf("%-6s %12s %14s %10s\n", "core", "CPU ms / s", "x real time", "% of core");
  for (std::string_view name : kOplCores) {
    Mixer mixer(MakeOplChip(name, kRate), kRate, 0.0);
    Script(mixer, kSeconds);
    std::int16_t block[kBlock];
    const double start = CpuSeconds();
    for (int done = 0; done < kSeconds * kRate; done += kBlock) mixer.Render(block, kBlock);
    const double cpu = CpuSeconds() - start;
    std::printf("%-6.*s %12.2f %14.0f %10.2f\n", static_cast<int>(name.size()), name.data(),
                1000.0 * cpu / kSeconds, kSeconds / cpu, 100.0 * cpu / kSeconds);
  }
  return 0;
}
