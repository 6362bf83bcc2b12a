#pragma once
// Internal forces and deflections along a member: axial force N (tension positive), shear V and
// moment M (positive when the -y side of the member axes is in tension: sagging for a beam
// entered left to right), and the global displacements dX, dY, at stations from end J to end K,
// from the member's stored end-actions, end displacements and loads. Plain functions, no I/O.
#include <array>
#include <vector>

#include "common/member_loads.h"
#include "common/project_results.h"
#include "common/results.h"

namespace kaldex::post {

// One member under one load case or one combination: what the station values are built from.
struct MemberState {
    float length = 1;
    float cos = 1, sin = 0;   // of the member axis, J to K
    double ea = 0, ei = 0;    // E*A and E*I; 0 leaves that deformation out
    SixValues end_actions{};  // A_J, S_J, M_J, A_K, S_K, M_K (member axes, on member)
    std::array<float, 6> end_displacements{};  // global X, Y, rotation at J, then at K
    MemberLoads loads;
};

// Member m (from 1) of the project under one analysed case.
MemberState member_state(const ProjectResults& p, const CaseResults& c, int m);

// The linear combination sum(factor * state) of states of one member (loads scaled and joined).
MemberState combined_state(const std::vector<const MemberState*>& states,
                           const std::vector<float>& factors);

// Why a station is there.
enum class PointKind { grid, load_left, load_right, load_start, load_end, extreme };
// "grid", "load-left", "load-right", "load-start", "load-end", "extreme".
const char* point_name(PointKind kind);

// A station: distance x from end J; `with_point_loads_at_x` tells which side of a point load
// standing at x the values are taken on (false: just before it, on the J side).
struct Station {
    float x = 0;
    PointKind kind = PointKind::grid;
    bool with_point_loads_at_x = true;
};

// Stations of a member: 21 equally spaced grid points from J to K (x = 0 taken before a point
// load there, so that both grid ends give the end-actions), both sides of every point load,
// the start and end of every distributed load, and every point inside the member where V
// changes sign. Sorted by x, the J side of a point first; no repeated (x, side, kind).
std::vector<Station> member_stations(const MemberState& s);
// Several station lists of one member merged into one, sorted and without repeats.
std::vector<Station> merged_stations(const std::vector<std::vector<Station>>& lists);

// Values at one station. dX, dY are global displacements in the length unit.
struct StationValues {
    Station station;
    float n = 0, v = 0, m = 0;
    float dx = 0, dy = 0;
};

// Values at the given stations (sorted by x, as the functions above give them). Computed in
// double precision: N, V, M by statics from end J; the deflection exact within the beam theory
// of the analysis (no shear deformation): curvature M/EI plus the thermal curvature integrated
// twice between the two end translations, axial strain N/EA plus the thermal strain.
std::vector<StationValues> station_values(const MemberState& s, const std::vector<Station>& at);

}  // namespace kaldex::post
