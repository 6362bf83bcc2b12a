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
#include "design/second_order_results.h"
#include "post/stations.h"

namespace kaldex::design {

// One set of loads the members are designed for: a combination, to first order or (with
// `second`) to second order, under its own name ("C2", "C2+N").
struct DesignLoadSet {
    Combination combination;
    std::string name;
    const SecondOrderSet* second = nullptr;
};

// The load sets of the combinations to first order, or of the second-order sets.
std::vector<DesignLoadSet> first_order_sets(const std::vector<Combination>& combinations);
std::vector<DesignLoadSet> second_order_sets(const std::vector<Combination>& combinations,
                                             const std::vector<SecondOrderSet>& sets);

// Member m under every set at the stations of the station layer: the grid, both sides of every
// point load and the other special points. `sustained` marks the cases whose factored axial
// force counts as sustained. A second-order set gives the member its end actions of that
// analysis, and its moments along the member where they differ from those (P-δ).
MemberForces project_member_forces(const ProjectResults& p, const std::vector<DesignLoadSet>& sets,
                                   int m, const std::array<bool, kCases>& sustained,
                                   const DesignUnits& units);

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
                                           const std::vector<DesignLoadSet>& sets, int m);

}  // namespace kaldex::design
