#pragma once
// What the design takes from a second-order analysis (B:SECORDER.DAT): for each combination the
// members' end actions (member axes, project units) and the joints' displacements, when the
// analysis reduced the stiffness as ACI 318-19 6.6.3.1.1 asks (stiffness "aci"). The document
// holds
//   "stiffness": "aci",
//   "combinations": [{"combination": "C1",
//                     "members": [{"member": 1, "end_actions": [A_J, S_J, M_J, A_K, S_K, M_K]}],
//                     "displacements": [[dX, dY, rotation], ...one per joint]}, ...]
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/project_results.h"

namespace kaldex::design {

struct SecondOrderCombination {
    std::map<int, SixValues> end_actions;              // by member number
    std::vector<std::array<double, 3>> displacements;  // by joint, from joint 1
};

struct SecondOrderResults {
    std::map<std::string, SecondOrderCombination> by_combination;  // "C1"
};

// The results of a current document; nothing when its stiffness is not "aci". A document of
// another shape is a DataError naming `display`.
std::optional<SecondOrderResults> second_order_results(const nlohmann::json& body,
                                                       const std::string& display);

// The stability index of the frame (6.6.4.4.1) from the drifts of every combination: from the
// largest horizontal joint displacement of the first-order results (combined from the cases)
// and of the second-order ones, the largest over the combinations.
double frame_stability_index(const ProjectResults& p, const std::vector<Combination>& combinations,
                             const SecondOrderResults& second);

}  // namespace kaldex::design
