/*
 * Turns the "masses" JSON object into a MassSettings value, starting from the struct's defaults
 * and overwriting what the object names. The helpers share one faults list: each bad value adds a
 * message with its place and yields 0 or is skipped, so one pass finds the faults of all keys.
 * mass_settings throws at the end if the list is not empty, which keeps the substituted zeros from
 * reaching a caller. Numbers are stored as written, without unit conversion.
 */
#include "common/settings/mass_settings.h"

#include <cmath>
#include <string_view>

#include "common/errors.h"
#include "common/json_keys.h"

namespace kaldex {

namespace {

// A finite number of 0 or more at `place`, or a fault.
double non_negative(const nlohmann::json& value, const std::string& place,
                    std::vector<std::string>& faults) {
    // The type is tested first because get<double>() throws on a value that is no number.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
        faults.push_back(place + ": must be a number of 0 or more");
        return 0;
    }
    return value.get<double>();
}

// Unlike non_negative, this accepts values below 0, as a joint may stand left of or below the
// origin.
double coordinate(const nlohmann::json& value, const std::string& place,
                  std::vector<std::string>& faults) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        faults.push_back(place + ": must be a number");
        return 0;
    }
    return value.get<double>();
}

void read_load_factors(const nlohmann::json& factors, MassSettings& s,
                       std::vector<std::string>& faults) {
    if (!factors.is_object()) {
        faults.push_back("masses.load_factors: must be an object of case codes");
        return;
    }
    for (const auto& item : factors.items()) {
        const std::string place = "masses.load_factors." + shown_text(item.key());
        const int c = load_case_of_code(item.key());
        // The temperature case has a valid code but is refused even with the factor 0, as it
        // brings no loads to turn into mass.
        if (c == 0 || c == kTemperatureCase) {
            faults.push_back(place + ": not a case with loads (DEAD, LIVE, WIND, SISM, EART)");
            continue;
        }
        // Indexed by the case number itself, since the array has kCases + 1 places; no 1 is
        // subtracted.
        s.load_factors[static_cast<std::size_t>(c)] = non_negative(item.value(), place, faults);
    }
}

// An entry needs "x" and "y" to identify its joint; masses left out stay 0. Whether a joint stands
// there is not checked here.
void read_joint_masses(const nlohmann::json& list, MassSettings& s,
                       std::vector<std::string>& faults) {
    if (!list.is_array()) {
        faults.push_back("masses.joint_masses: must be a list of joint masses");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = "masses.joint_masses[" + std::to_string(i) + "]";
        const nlohmann::json& item = list[i];
        if (!item.is_object()) {
            faults.push_back(place + ": must be an object");
            continue;
        }
        check_known_keys(item, {"x", "y", "mx", "my", "rotational"}, place, faults);
        JointMass m;
        // Both keys are looked at, so an entry lacking both coordinates gives two faults.
        for (const char* key : {"x", "y"}) {
            if (!item.contains(key)) faults.push_back(key_path(place, key) + ": missing");
        }
        if (item.contains("x")) m.x = coordinate(item["x"], key_path(place, "x"), faults);
        if (item.contains("y")) m.y = coordinate(item["y"], key_path(place, "y"), faults);
        if (item.contains("mx")) m.mx = non_negative(item["mx"], key_path(place, "mx"), faults);
        if (item.contains("my")) m.my = non_negative(item["my"], key_path(place, "my"), faults);
        if (item.contains("rotational")) {
            m.rotational = non_negative(item["rotational"], key_path(place, "rotational"), faults);
        }
        // Added even when the entry has faults; the throw in mass_settings then discards the whole
        // result.
        s.joint_masses.push_back(m);
    }
}

}  // namespace

// The match is exact and case-sensitive: "LIVE" is found, "live" gives 0.
int load_case_of_code(std::string_view code) {
    for (int c = 1; c <= kCases; ++c) {
        if (code == kCaseCodes[c]) return c;
    }
    return 0;
}

// A joint mass counts by being listed, even with all its masses 0, while a load factor counts only
// above 0.
bool MassSettings::sources_set() const {
    if (unit_weight > 0 || !joint_masses.empty()) return true;
    for (double f : load_factors) {
        if (f > 0) return true;
    }
    return false;
}

MassSettings mass_settings(const nlohmann::json& masses, const std::string& display) {
    MassSettings s;
    std::vector<std::string> faults;
    // Thrown at once and not collected, because without an object there are no keys to read.
    if (!masses.is_object()) {
        throw DataError(display + ": masses: must be an object");
    }
    check_known_keys(masses, {"unit_weight", "load_factors", "joint_masses", "matrix", "divide"},
                     "masses", faults);
    if (masses.contains("unit_weight")) {
        s.unit_weight = non_negative(masses["unit_weight"], "masses.unit_weight", faults);
    }
    if (masses.contains("load_factors")) read_load_factors(masses["load_factors"], s, faults);
    if (masses.contains("joint_masses")) read_joint_masses(masses["joint_masses"], s, faults);
    if (masses.contains("matrix")) {
        if (masses["matrix"] == "lumped") {
            s.matrix = MassMatrix::lumped;
        } else if (masses["matrix"] == "consistent") {
            s.matrix = MassMatrix::consistent;
        } else {
            faults.push_back("masses.matrix: must be \"lumped\" or \"consistent\"");
        }
    }
    if (masses.contains("divide")) {
        const nlohmann::json& d = masses["divide"];
        // Read as long long so that the range is tested before narrowing: 4294967297 would become
        // 1 as a 32-bit int and pass.
        if (!d.is_number_integer() || d.get<long long>() < 1 ||
            d.get<long long>() > kMostDivisions) {
            faults.push_back("masses.divide: must be a whole number from 1 to " +
                             std::to_string(kMostDivisions));
        } else {
            s.divide = d.get<int>();
        }
    }
    if (!faults.empty()) {
        // Three faults give the first one's text followed by " (and 2 more)".
        std::string text = faults.front();
        if (faults.size() > 1) text += " (and " + std::to_string(faults.size() - 1) + " more)";
        throw DataError(display + ": " + text);
    }
    return s;
}

}  // namespace kaldex
