#pragma once
// The station layer of a project as the design reads it: one member's forces along its length
// under every combination, and the elastic deflections of a service combination, in the rules'
// newtons and millimetres.
#include <array>
#include <optional>
#include <vector>

#include "common/project_results.h"
#include "design/deflection_checks.h"
#include "design/design_units.h"
#include "design/member_forces.h"
#include "post/stations.h"

namespace kaldex::design {

// End actions of a second-order analysis by combination name, for one member (A_J, S_J, M_J,
// A_K, S_K, M_K in member axes, project units); none: the first-order results are used.
using EndActionsByCombination = std::vector<std::optional<SixValues>>;

// Member m under `combinations` (all usable) at the stations of the station layer: the grid, both
// sides of every point load and the other special points. `sustained` marks the cases whose
// factored axial force counts as sustained; `second_order`, when given, replaces each
// combination's end actions (index as `combinations`).
MemberForces project_member_forces(const ProjectResults& p,
                                   const std::vector<Combination>& combinations, int m,
                                   const std::array<bool, kCases>& sustained,
                                   const DesignUnits& units,
                                   const EndActionsByCombination* second_order = nullptr);

// Member m under the service factors (DEAD .. EART; cases without results count as zero) at
// the member's stations `x` (mm): moments and deflections relative to the chord, for the whole
// and for the sustained cases alone.
ServiceForces project_service_forces(const ProjectResults& p, int m,
                                     const std::array<double, kCases>& factors,
                                     const std::array<bool, kCases>& sustained,
                                     const std::vector<post::Station>& at,
                                     const DesignUnits& units);

// The stations project_member_forces used, for the service forces at the same points.
std::vector<post::Station> design_stations(const ProjectResults& p,
                                           const std::vector<Combination>& combinations, int m);

}  // namespace kaldex::design
