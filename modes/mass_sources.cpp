/*
 * Settles which load cases and member weight count as mass in a run, and words that choice for the
 * output. An option text, when there is one, is parsed item by item and stands in for the
 * settings' sources altogether; otherwise the settings are copied, or DEAD alone counts when they
 * set nothing. Parsing stops at the first bad item with a MassOptionError, so a caller never gets
 * half-read sources.
 */
#include "modes/mass_sources.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "common/errors.h"

namespace kaldex::modes {

namespace {

// The number must fill the whole text: "0.25x" stops short of the end and is refused, as is an
// empty text. from_chars also reads "inf" and "nan", hence the test for a finite value.
double factor_of(std::string_view text, std::string_view code) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0) {
        throw MassOptionError("--mass: the factor of " + std::string(code) +
                              " must be a number of 0 or more");
    }
    return value;
}

MassSources sources_of_option(const MassSettings& settings, std::string_view text) {
    MassSources s;
    bool named[kCases + 1] = {};
    bool self = false;
    std::size_t start = 0;
    // The test is <= so that a trailing comma is noticed: "DEAD=1," leaves start at 7, equal to
    // the size, and the empty last item is refused below. Without that comma start passes the end
    // and the loop stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        if (item == "self") {
            if (settings.unit_weight <= 0) {
                throw MassOptionError(
                    "--mass: self needs the unit weight of the members (masses.unit_weight of "
                    "the settings)");
            }
            self = true;
            continue;
        }
        const std::size_t equals = item.find('=');
        const std::string_view code = item.substr(0, equals);
        const int c = load_case_of_code(code);
        // The missing "=" has to be caught here: equals + 1 would wrap round to 0 further down,
        // and the whole item would be read as the factor.
        if (c == 0 || c == kTemperatureCase || equals == std::string_view::npos) {
            throw MassOptionError("--mass: " + shown_text(item) +
                                  ": not CASE=FACTOR of DEAD, LIVE, WIND, SISM or EART, nor self");
        }
        // A separate flag is needed because a factor of 0 is allowed: "DEAD=0,DEAD=1" is still a
        // case named twice.
        if (named[c]) throw MassOptionError("--mass: " + std::string(code) + " named twice");
        named[c] = true;
        s.load_factors[static_cast<std::size_t>(c)] = factor_of(item.substr(equals + 1), code);
    }
    s.unit_weight = self ? settings.unit_weight : 0;
    return s;
}

}  // namespace

MassSources mass_sources(const MassSettings& settings, const std::optional<std::string>& option) {
    if (option) return sources_of_option(settings, *option);
    MassSources s;
    if (!settings.sources_set()) {
        s.load_factors[1] = 1.0;
        s.dead_by_default = true;
        return s;
    }
    s.load_factors = settings.load_factors;
    s.unit_weight = settings.unit_weight;
    return s;
}

std::string sources_text(const MassSources& sources) {
    std::ostringstream out;
    const char* separator = "";
    for (int c = 1; c <= kCases; ++c) {
        const double f = sources.load_factors[static_cast<std::size_t>(c)];
        if (f == 0) continue;
        out << separator << kCaseCodes[c] << ' ' << f;
        separator = ", ";
    }
    if (sources.unit_weight > 0) out << separator << "self-weight " << sources.unit_weight;
    // Reached when all factors are 0 and no self-weight counts, as after --mass DEAD=0.
    if (out.tellp() == 0) out << "joint masses only";
    return out.str();
}

}  // namespace kaldex::modes
