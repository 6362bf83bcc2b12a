/*
 * Reads and checks the stiffness and notional load of the second-order analysis, from the settings
 * JSON or, for the stiffness, from typed text. Both routes use factor_in_range and kStiffnessRule,
 * so they accept the same factors and word the refusal alike. second_order_settings collects
 * faults and throws the first, whereas parse_stiffness reports through its result and `fault`.
 */
#include "second_order_settings.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "../errors.h"
#include "../json_keys.h"

namespace kaldex {

namespace {

// Up to 1: a design analysis reduces the stiffness, it never adds to it.
bool factor_in_range(double f) {
    // 0 is refused, as it would leave the members without stiffness.
    return std::isfinite(f) && f > 0 && f <= 1;
}

constexpr const char* kStiffnessRule = "must be \"aci\" or a factor above 0 and at most 1";

}  // namespace

std::string stiffness_name(const SecondOrderStiffness& s) {
    if (s.aci) return "aci";
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, s.factor);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// On a fault `out` keeps its former value; on success `fault` is left untouched.
bool parse_stiffness(const std::string& text, SecondOrderStiffness& out, std::string& fault) {
    if (text == "aci") {
        out = {true, 1};
        return true;
    }
    double f = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), f);
    // The end test demands that the whole text be used: "0.8x" parses as 0.8 but stops early and
    // is refused. Empty text fails with an error code.
    if (error != std::errc() || end != text.data() + text.size() || !factor_in_range(f)) {
        fault = kStiffnessRule;
        return false;
    }
    out = {false, f};
    return true;
}

// Here 0 is allowed, since it means no notional load.
bool notional_in_range(double ratio) {
    return std::isfinite(ratio) && ratio >= 0 && ratio <= 0.05;
}

SecondOrderSettings second_order_settings(const nlohmann::json& subject,
                                          const std::string& display) {
    SecondOrderSettings s;
    std::vector<std::string> faults;
    check_known_keys(subject, {"stiffness", "notional"}, "second_order", faults);
    if (subject.contains("stiffness")) {
        const nlohmann::json& v = subject["stiffness"];
        if (v == "aci") {
            s.stiffness = {true, 1};
        } else if (v.is_number() && factor_in_range(v.get<double>())) {
            s.stiffness = {false, v.get<double>()};
        } else {
            faults.push_back(std::string("second_order.stiffness: ") + kStiffnessRule);
        }
    }
    if (subject.contains("notional")) {
        const nlohmann::json& v = subject["notional"];
        if (v.is_number() && notional_in_range(v.get<double>())) {
            s.notional = v.get<double>();
        } else {
            faults.push_back("second_order.notional: must be between 0 and 0.05");
        }
    }
    if (!faults.empty()) throw DataError(display + ": " + faults.front());
    return s;
}

}  // namespace kaldex
