#pragma once
// The masses of the frame, from the project: each member's own (γ·A·L/g, spread along it), the
// weights of the counted cases' downward loads (W/g at the joints: a member load shared between
// its ends as its fixed-end shears share it) and the extra joint masses of the settings, found
// by their coordinates. Masses act in X and in Y alike, except the extra ones, given per
// direction. Mass units are the project's: kgf·s²/m or lb·s²/ft.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/member_loads.h"
#include "common/settings/mass_settings.h"
#include "modes/mass_sources.h"

namespace kaldex::modes {

// The acceleration weights are turned into masses by: 9.80665 m/s², 32.174 ft/s².
double standard_gravity(bool metric);

struct JointMasses {
    double self = 0;   // its share of the members' own mass (half of each member's, lumped)
    double loads = 0;  // the counted loads' weights over g
    double extra_x = 0, extra_y = 0, rotational = 0;
    double mx() const { return self + loads + extra_x; }
    double my() const { return self + loads + extra_y; }
};

struct FrameMasses {
    std::vector<double> mass_per_length;  // per member (index m-1): its own mass
    std::vector<JointMasses> joints;      // per joint (index j-1)
};

// The loads of each case as read (index 1..6; nothing where a case has no loads).
using CaseLoads = std::array<std::optional<LoadFile>, kCases + 1>;

// Throws DataError "DISPLAY: masses.joint_masses[2]: no joint at (4.5, 3)" for an extra mass
// whose coordinates name no joint (within 0.001 length units).
FrameMasses frame_masses(const Geometry& g, bool metric, const MassSources& sources,
                         const std::vector<JointMass>& extra, const CaseLoads& loads,
                         const std::string& settings_display);

// The downward weight a member's loads put on its ends J and K, as the fixed-end shears (and
// the axial fixed-end forces, on an inclined member) of the member with its releases share
// them; `loads` in member axes (common/member_loads.h). An upward part takes weight off.
std::array<double, 2> end_weights(const Member& member, const MemberLoads& loads);

}  // namespace kaldex::modes
