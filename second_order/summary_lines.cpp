/*
 * Turns the settings and one combination's results into text for the user; printing is left to the
 * caller. The numbers with decimals go through figure(), whose printf format sets their digits,
 * and a fault takes the place of all the other lines of its combination.
 */
#include "second_order/summary_lines.h"

#include <cmath>
#include <cstdio>

namespace kaldex::second_order {

namespace {

// A text longer than 47 characters is cut off by snprintf, not written past the buffer.
std::string figure(const char* format, double v) {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

std::string head_line(const SecondOrderSettings& s) {
    std::string line = "second order of the load combinations, stiffness ";
    if (s.stiffness.aci) {
        line += "aci (0.35 Ig beams, 0.70 Ig columns, 1.0 Ag)";
    } else {
        line += stiffness_name(s.stiffness) + " x EI and EA";
    }
    // Zero and negative values both read as no notional loads.
    line += s.notional > 0 ? ", notional loads " + figure("%g", s.notional) + " x vertical"
                           : ", no notional loads";
    return line;
}

std::vector<std::string> summary_lines(const CombinationResult& r, UnitSystem project) {
    const Units units(project, project == UnitSystem::metric ? UnitChoice::si : UnitChoice::us);
    const Unit sway = units.unit(Quantity::displacement);
    const std::string name = r.name + "  ";
    std::vector<std::string> lines;
    if (!r.fault.empty()) {
        lines.push_back(name + "no second order: " + r.fault);
        return lines;
    }
    // Sways lose their sign and are scaled by the unit's factor: -0.0182 in a metric project is
    // shown as 18.2 mm.
    std::string line = name + "second order in " + std::to_string(r.iterations) +
                       (r.iterations == 1 ? " iteration" : " iterations") + ", sway " +
                       figure("%.3g", std::abs(r.sway) * sway.factor) + " " +
                       std::string(sway.plain_label) + " (first order " +
                       figure("%.3g", std::abs(r.first_sway) * sway.factor) + "), moments up to " +
                       figure("%.2f", r.moment_ratio) + " x, critical load factor ";
    line += r.critical_load_factor ? figure("%.3g", *r.critical_load_factor) : "none";
    lines.push_back(line);
    // The ratio is not compared with 1.4 here: each entry of r.amplified gets a line, so the list
    // must hold only members beyond the limit.
    for (const auto& [member, ratio] : r.amplified) {
        lines.push_back(name + "member " + std::to_string(member) + ": moments " +
                        figure("%.2f", ratio) +
                        " x first order, beyond the 1.4 of ACI 318-19 6.2.6");
    }
    return lines;
}

}  // namespace kaldex::second_order
