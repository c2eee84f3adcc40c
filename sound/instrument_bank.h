// The game's ten built-in FM timbres.
#pragma once
#include "platform/fm.h"

namespace zavo {

// Fills records 0 to 9 of `bank` with the built-in instruments (starting from the first value on
// every call) and zeroes records 10 to 127, whose programs are silent.
void LoadInstrumentBank(FmInstrumentBank& bank);

}  // namespace zavo
