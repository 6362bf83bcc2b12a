#pragma once
// What the envelope program needs before it can give meaningful envelopes: design data, load
// combinations, the load integration, and the results of every case a usable combination uses.
#include <array>
#include <string>

#include "common/config.h"

namespace kaldex::menu {

// The reason the envelopes cannot be printed yet, or "" when they can.
std::string envelope_refusal(const Config& cfg);

// The case flags the load integration left in record 32 (index 0 for the dead load).
std::array<bool, 6> integrated_cases(const Config& cfg);

}  // namespace kaldex::menu
