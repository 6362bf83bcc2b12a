#pragma once
// A beam of length 6 m fixed at both ends under a uniform load of 1000 kgf/m downward, with the
// end-actions and reactions of the closed-form solution: end moments wL²/12 = 3000 kgf·m, span
// moment wL²/24 = 1500 kgf·m, end shears wL/2 = 3000 kgf, mid-span deflection wL⁴/(384EI).
#include "common/loads.h"
#include "common/project_results.h"

namespace kaldex::drawings::test {

inline constexpr double kSpan = 6, kLoad = 1000;
inline constexpr double kE = 2.0e9, kInertia = 0.001, kArea = 0.1;  // kgf/m², m⁴, m²

ProjectResults fixed_beam();
// The load file of the fixture's case (DEAD): one vertical-load record on member 1.
LoadFile fixed_beam_loads();

}  // namespace kaldex::drawings::test
