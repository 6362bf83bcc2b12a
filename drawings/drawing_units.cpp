#include "drawings/drawing_units.h"

#include <cmath>
#include <cstdio>

namespace kaldex::drawings {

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

bool zero_at(double v, int decimals) {
    return !(std::fabs(v) * std::pow(10.0, decimals) >= 0.5);
}

std::string rounded_text(double v, int decimals) {
    // Halves away from zero, as the printed reports round.
    const double scale = std::pow(10.0, decimals);
    v = zero_at(v, decimals) ? 0 : std::round(v * scale) / scale;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace kaldex::drawings
