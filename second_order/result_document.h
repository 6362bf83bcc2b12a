#pragma once
// B:SECORDER.DAT: the second-order results of the combinations as one JSON document (saved with
// the fingerprint of its inputs by common/result_file.h), and read back for the outputs.
//   {"stiffness": "aci" | "0.8", "notional": 0.002,
//    "combinations": [{"name", "combination", "notional_sign", "fault", "critical_load_factor",
//      "buckling_mode": [[dX, dY, rz] per joint], "buckling_stations": [[[x, 0, 0, 0, dX, dY]]],
//      "iterations", "sway", "first_order_sway",
//      "moment_ratio", "ratio_member", "amplified": [[member, ratio]],
//      "first_order": STATE, "second_order": STATE}]}
//   STATE = {"displacements": [[X, Y, rz]], "reactions": [[X, Y, M]],
//            "end_actions": [[A_J, S_J, M_J, A_K, S_K, M_K]], "stations": [[[x, N, V, M, dX, dY]]]}
// Values in the project's units (kgf or lb, m or ft, radians), member axes and signs as the
// chain stores its end actions.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "second_order/combination_analysis.h"

namespace kaldex::second_order {

struct SecondOrderDocument {
    SecondOrderSettings settings;
    std::vector<CombinationResult> combinations;
};

nlohmann::json document_json(const SecondOrderDocument& d);
// Throws DataError naming `display` for a document that is not one of these.
SecondOrderDocument document_from_json(const nlohmann::json& j, const std::string& display);

}  // namespace kaldex::second_order
