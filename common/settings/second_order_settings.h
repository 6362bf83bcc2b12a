#pragma once
// The "second_order" subject of B:SETTINGS.DAT: how the second-order analysis of the load
// combinations stiffens its members and which lateral notional loads it adds.
//   "stiffness"  "aci" (0.35 Ig for beams, 0.70 Ig for columns, areas in full, ACI 318-19
//                6.6.3.1.1) or a factor of EI and EA alike (AISC 360's 0.8); 1 by default
//   "notional"   the notional lateral load as a ratio of each joint's vertical load, 0 to 0.05;
//                0 (none) by default
// The command line may override either for one run.
#include <nlohmann/json.hpp>
#include <string>

namespace kaldex {

struct SecondOrderStiffness {
    bool aci = false;   // the reductions by member kind; else `factor` for every member
    double factor = 1;  // of EI and EA
};

struct SecondOrderSettings {
    SecondOrderStiffness stiffness;
    double notional = 0;
};

// How the outputs name the stiffness: "aci" or the factor ("1", "0.8").
std::string stiffness_name(const SecondOrderStiffness& s);

// "aci" or a number above 0 and at most 1, as typed; a DataError-free parse for the command line
// (false on a fault, with `fault` saying why).
bool parse_stiffness(const std::string& text, SecondOrderStiffness& out, std::string& fault);
// The notional load ratio's own rule: a number from 0 to 0.05.
bool notional_in_range(double ratio);

// Reads the subject as ProjectSettings holds it (an empty object gives the defaults). An unknown
// key or a value out of its range is a DataError "B:SETTINGS.DAT: second_order.notional: must be
// between 0 and 0.05", `display` naming the file.
SecondOrderSettings second_order_settings(const nlohmann::json& subject,
                                          const std::string& display);

}  // namespace kaldex
