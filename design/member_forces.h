#pragma once
// One member's forces along its length under every combination, in the rules' units: what the
// beam and column designs read, gathered from the station layer by the program.
#include <string>
#include <vector>

namespace kaldex::design {

struct CombinationForces {
    std::string combination;  // "C1"
    // At the member's stations: N (tension positive), V, M (positive with the -y side of the
    // member axes in tension), newtons and newton-millimetres.
    std::vector<double> n, v, m;
    // The axial force of the sustained cases alone, with this combination's factors.
    std::vector<double> sustained_n;
};

struct MemberForces {
    int member = 0;
    double length = 0;      // mm
    std::vector<double> x;  // mm from end J, one per station
    bool loads_between_ends = false;
    std::vector<CombinationForces> combinations;
};

struct RectangularSection {
    double b = 0, h = 0;  // mm; h in the plane of the frame
};

}  // namespace kaldex::design
