#pragma once
// The second-order analysis of a project's load combinations, one load set each (the factored
// loads of its cases: second-order results do not superpose), with the critical load factor of
// each and its buckling mode. Plain data in, plain data out: the program stores it, the outputs
// read it from there.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/member_kinds.h"
#include "common/project_results.h"
#include "common/settings/second_order_settings.h"
#include "mechanics/member_matrices.h"

namespace kaldex::second_order {

// ACI 318-19 6.6.3.1.1: the moments of inertia of a factored-load analysis.
inline constexpr double kAciBeamInertia = 0.35;
inline constexpr double kAciColumnInertia = 0.70;
// ACI 318-19 6.2.6: beyond this the second-order moments are too far from the first-order ones
// for the analysis to be relied on.
inline constexpr double kAmplificationLimit = 1.4;

// Member values at one point along a member, x from its end J (the post/ station convention:
// N tension, M positive with the -y side in tension; global displacements dX, dY).
struct StationValue {
    double x = 0, n = 0, v = 0, m = 0, dx = 0, dy = 0;
};

// A state of the frame under one load set, on the project's joints and members.
struct FrameResults {
    std::vector<std::array<double, 3>> displacements;  // per joint: X, Y, rotation
    std::vector<std::array<double, 3>> reactions;      // per joint (zero where free)
    std::vector<mechanics::Vector6> end_actions;       // per member, member axes, on the member
    std::vector<std::vector<StationValue>> stations;   // per member, J to K
};

struct CombinationResult {
    std::string name;       // "C2", or "C2+N" / "C2-N" for the two notional-load directions
    int combination = 0;    // its number
    int notional_sign = 0;  // +1 / -1: the direction of the notional loads, 0 without them
    // Empty when the second order was found; else why not ("exceeds its critical load ...").
    std::string fault;
    std::optional<double> critical_load_factor;        // none: nothing is in compression
    std::vector<std::array<double, 3>> buckling_mode;  // per joint, largest translation 1
    // The mode along each member at the joints of its pieces (x, dX and dY only), to draw it.
    std::vector<std::vector<StationValue>> buckling_stations;
    FrameResults first, second;  // second only without a fault
    int iterations = 0;
    double sway = 0, first_sway = 0;  // the largest |dX| of a joint
    double moment_ratio = 0;          // the largest over the members of max|M2| / max|M1|
    int ratio_member = 0;
    std::vector<std::pair<int, double>> amplified;  // members above kAmplificationLimit
};

struct AnalysisRequest {
    SecondOrderSettings settings;
    std::vector<int> combinations;  // numbers; empty for every usable one
};

// The combinations of `p` chosen by `request` (each must use only analysed cases), in order.
// `kinds` gives each member's kind (for the ACI reductions).
std::vector<CombinationResult> analyse_combinations(const ProjectResults& p,
                                                    const std::vector<MemberKind>& kinds,
                                                    const AnalysisRequest& request);

}  // namespace kaldex::second_order
