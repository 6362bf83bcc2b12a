/*
 * Converts project values to the shown unit and rounds them to text. zero_at holds the one rule
 * for what shows as zero, and rounded_text applies it too, so a label left out for being zero
 * would have read as zero.
 */
#include "drawings/drawing_units.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kaldex::drawings {

DrawingUnits::DrawingUnits(bool metric, UnitChoice choice)
    : units_(metric ? UnitSystem::metric : UnitSystem::english, choice) {
    // Each Quantity enumerator's value is its index in table_, so the enumerators have to stay
    // within the table's size.
    for (std::size_t i = 0; i < table_.size(); ++i)
        table_[i] = units_.unit(static_cast<Quantity>(i));
}

int DrawingUnits::decimals(Quantity q) const {
    switch (q) {
        case Quantity::displacement:
            return units_.choice() == UnitChoice::si ? 2 : 3;
        case Quantity::rotation:
            return 6;
        case Quantity::length:
        case Quantity::stress:
            return 2;
        default:
            break;
    }
    // kgf and lb are small enough to be shown whole; kN and kip are not.
    return units_.choice() == UnitChoice::project ? 0 : 2;
}

std::string DrawingUnits::number(Quantity q, double project_value) const {
    return rounded_text(shown(q, project_value), decimals(q));
}

std::string DrawingUnits::text(Quantity q, double project_value) const {
    return number(q, project_value) + " " + label(q);
}

bool DrawingUnits::zero(Quantity q, double project_value) const {
    return zero_at(shown(q, project_value), decimals(q));
}

namespace {
double power_of_ten(int decimals) {
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return decimals >= 0 && decimals < 10 ? kPowers[decimals] : std::pow(10.0, decimals);
}
}  // namespace

bool zero_at(double v, int decimals) {
    // At 0 decimals 0.49 is zero and 0.5 is not. The negated comparison makes a NaN count as zero.
    return !(std::fabs(v) * power_of_ten(decimals) >= 0.5);
}

std::string rounded_text(double v, int decimals) {
    // Halves away from zero, as the printed reports round.
    const double scale = power_of_ten(decimals);
    // Rounding comes before formatting because formatting alone would send an exact tie to the
    // even digit: 1250.5 would read 1250 instead of 1251.
    v = zero_at(v, decimals) ? 0 : std::round(v * scale) / scale;
    char buf[400];  // as printf's "%.*f"
    std::string s(buf,
                  std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr);
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace kaldex::drawings
