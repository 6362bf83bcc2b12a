#pragma once
// The thirty load combinations of the envelope program (records 2 to 31 of ENVELOPE.INF), six
// load factors each in case order, shown and corrected ten to a page.
#include <array>

#include "common/envelope_files.h"
#include "common/screen.h"

namespace kaldex::menu {

using Combinations = std::array<EnvelopeRecord, kCombinations>;  // combination n at n - 1

Combinations read_combinations(const Config& cfg);
// A combination with a non-zero factor takes part in the envelopes (if its cases are there).
bool in_use(const EnvelopeRecord& factors);

// Pages of ten: each page is shown, confirmed with "All Right (Y/N)" or corrected row by row;
// a confirmed page writes the records of the combinations that changed.
void edit_combinations(Screen& s);

}  // namespace kaldex::menu
