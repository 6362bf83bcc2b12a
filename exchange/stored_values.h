#pragma once
// What the suite's single precision makes of a model beyond the entry rules: the derived areas,
// moments of inertia and member lengths it cannot hold or turns into 0, refused before the
// geometry file would be blamed for them; and members whose stiffness it loses beside the
// stiffest member's, which an analysis would treat as absent.
#include <vector>

#include "common/config.h"
#include "common/frame_checks.h"
#include "common/geometry.h"

namespace kaldex {

// Faults of a frame that passed the entry rules' value checks, as model paths ("sections[2]").
std::vector<ModelFault> stored_value_faults(const Geometry& g, const Config& cfg);

// A member is lost beside another below this ratio of their stiffnesses (single precision
// keeps about 7 digits; the band solution adds both at one joint).
inline constexpr double kLostStiffness = 1e-8;

// One warning for the axial and one for the bending stiffness (E A / L, E I / L^3) when the
// weakest member's is below kLostStiffness of the stiffest's, for a derived geometry.
std::vector<ModelFault> weak_member_warnings(const Geometry& g);

}  // namespace kaldex
