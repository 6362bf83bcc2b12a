#pragma once
// Where the masses of the natural vibration come from: the "masses" subject of B:SETTINGS.DAT.
//   {
//     "unit_weight": 2400,                        weight of the material per volume (kgf/m³ or
//                                                 lb/ft³): every member's γ·A·L as mass
//     "load_factors": {"DEAD": 1.0, "LIVE": 0.25}, the downward loads of these cases as mass
//     "joint_masses": [{"x": 0, "y": 3.5, "mx": 12.5, "my": 12.5, "rotational": 0}],
//                                                 extra masses at the joint standing at (x, y)
//                                                 (mass units: kgf·s²/m or lb·s²/ft)
//     "matrix": "lumped" | "consistent",          the members' own mass
//     "divide": 1                                 pieces each member with its own mass is
//                                                 divided into inside the analysis
//   }
// A joint mass is kept by the joint's coordinates, so that a renumbering of the joints keeps it
// at its joint.
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/load_cases.h"

namespace kaldex {

struct JointMass {
    double x = 0, y = 0;  // where the joint stands (m or ft)
    double mx = 0, my = 0, rotational = 0;
};

enum class MassMatrix { lumped, consistent };

inline constexpr int kMostDivisions = 50;

struct MassSettings {
    double unit_weight = 0;                         // 0: the members carry no mass of their own
    std::array<double, kCases + 1> load_factors{};  // by case index 1..6; index 0 unused
    std::vector<JointMass> joint_masses;
    MassMatrix matrix = MassMatrix::lumped;
    int divide = 1;
    // Whether any source of mass is set (else the DEAD loads are taken, with factor 1.0).
    bool sources_set() const;
};

// The case index (1..6) of a case code ("LIVE"), 0 for none.
int load_case_of_code(std::string_view code);

// Reads the subject (an empty object gives the defaults). A fault is a DataError
// "DISPLAY: masses.unit_weight: must be a number of 0 or more" naming every fault's place.
MassSettings mass_settings(const nlohmann::json& masses, const std::string& display);

}  // namespace kaldex
