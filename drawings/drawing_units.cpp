/*
 * Rounds values to text for labels and tables, with one shared test for what shows as zero.
 */
#include "drawings/drawing_units.h"

#include <cmath>
#include <cstdio>

namespace kaldex::drawings {

bool zero_at(double v, int decimals) {
    // Written as a negated comparison so that NaN counts as zero too; at 0 decimals, 0.4 is zero
    // and 0.5 is not.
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
