// The FM music driver: MIDI-like channels on the OPL2 chip of the Sound Blaster card.
// Every operation returns 0, or -1 when another call is still running.
#pragma once
#include <array>
#include <cstdint>

namespace zavo {

using FmInstrument = std::array<std::uint8_t, 16>;
using FmInstrumentBank = std::array<FmInstrument, 128>;

int FmInit(std::uint16_t basePort);  // ports basePort + 8 and + 9
int FmSetInstrumentBank(const FmInstrumentBank& bank);
int FmAllNotesOff();
int FmNoteOn(int channel, int note, int velocity);
int FmNoteOff(int channel, int note, int velocity);
int FmProgramChange(int channel, int program);
int FmSetRhythmMode(int value);

}  // namespace zavo
