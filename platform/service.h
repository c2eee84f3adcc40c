// What every platform service shares: the machine of the process and the step boundary.
#pragma once
#include "machine/machine.h"
#include "platform/keyboard.h"

namespace zavo {

// The machine after a step boundary: waiting traps have run and the face has pumped.
machine::Machine& ServiceMachine();

// Lets the face wait for input or time instead of spinning (a poll that found nothing).
void IdleFor(double seconds);

}  // namespace zavo
