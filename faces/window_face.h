// The window face's factory, the one thing the launcher needs of it.
#pragma once
#include <memory>

#include "machine/host.h"

namespace zavo::faces {

// A window for a `columns`-wide text screen (40 or 80); null when no display can be opened.
// Any reason is given to DeferMessage, never printed while a screen is open.
std::unique_ptr<machine::Host> MakeWindowHost(int columns);

}  // namespace zavo::faces
