#pragma once
// Shear and moment at the nine design stations of a member, per case from its end actions and
// station loads, and their envelopes over the usable combinations.
#include <array>
#include <vector>

#include "common/results.h"
#include "envelope/combinations.h"
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

inline constexpr int kDesignStations = 9;
// Index s-1 holds station s at (s-1)·L/8 from end J.
using StationValues = std::array<float, kDesignStations>;

struct CaseForces {
    StationValues shear{}, moment{};  // kg, kg·m
    float axial_j = 0, axial_k = 0;   // user units: -(axial at J), +(axial at K)
};

// From the member's stored end actions (user units) and its station loads W(1..9) in kg,
// W(1) at end J and W(s) at the middle of the stretch ending at station s. L in metres.
CaseForces case_forces(const SixValues& end_actions, const float* station_loads, float length,
                       const UnitFactors& f);

struct Envelope {
    StationValues shear{};     // largest |V|
    StationValues positive{};  // largest M, not below 0
    StationValues negative{};  // smallest M, not above 0
    float axial_j_max = 0, axial_j_min = 0, axial_k_max = 0, axial_k_min = 0;
};
// cases[c] for c = 0..5 in case order; cases without results hold zeros.
Envelope envelope(const std::array<CaseForces, kCases>& cases,
                  const std::vector<Combination>& usable);

// Station positions (m) from end J, and the distance from the nearer end that row "X" shows.
float station_position(int s, float length);
float distance_from_nearer_end(int s, float length);

}  // namespace kaldex::envelope
