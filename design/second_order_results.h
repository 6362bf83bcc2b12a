#pragma once
// What the design takes from a second-order analysis of stiffness "aci" (B:SECORDER.DAT, the
// reductions of ACI 318-19 6.6.3.1.1): per analysed load set (a combination, or one of its two
// notional-load directions) the members' end actions and moments along them, and the sway of
// the frame to first and to second order. Values in the project's units, member axes.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/project_results.h"

namespace kaldex::design {

struct MomentAt {
    double x = 0, m = 0;  // project units
};

struct SecondOrderSet {
    std::string name;                            // "C2", "C2+N", "C2-N"
    int combination = 0;                         // its number
    std::vector<SixValues> end_actions;          // per member (index m-1)
    std::vector<std::vector<MomentAt>> moments;  // per member, J to K
    double first_order_sway = 0, sway = 0;       // the largest |dX| of a joint
};

// The sets of a current document; nothing when its stiffness is not "aci". A set the analysis
// could not take to second order (past its critical load) is a DataError naming `display` and
// the set; so is a document of another shape.
std::optional<std::vector<SecondOrderSet>> second_order_results(const nlohmann::json& body,
                                                                const std::string& display);

// The stability index of the frame (6.6.4.4.1) from the sways of every set: a second-order
// sway of 1/(1 − Q) times the first-order one; the largest over the sets.
double frame_stability_index(const std::vector<SecondOrderSet>& sets);

}  // namespace kaldex::design
