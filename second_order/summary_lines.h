#pragma once
// What the second-order program says of each combination, one line each:
//   C2  second order in 5 iterations, sway 18.2 mm (first order 16.1), moments up to 1.13 x,
//       critical load factor 8.7
// (one line), a line per member whose moments grow beyond ACI 318-19 6.2.6's 1.4 times, and for
// a combination without results the reason. Sways in mm for a metric project and in inches for
// an English one.
#include <string>
#include <vector>

#include "common/units.h"
#include "second_order/combination_analysis.h"

namespace kaldex::second_order {

// "second order of the load combinations, stiffness aci (0.35 Ig beams, 0.70 Ig columns, 1.0
// Ag), no notional loads": the head line, stating the stiffness used.
std::string head_line(const SecondOrderSettings& s);

std::vector<std::string> summary_lines(const CombinationResult& r, UnitSystem project);

}  // namespace kaldex::second_order
