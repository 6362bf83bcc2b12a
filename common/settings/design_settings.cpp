/*
 * Turns the "design" JSON object into a DesignSettings value with stresses in MPa and lengths in
 * mm. design_settings settles the unit system first, because the conversions of strengths, cover
 * and aggregate depend on it, then reads the keys one after another through a Reader. Reader
 * methods don't throw on a bad value: they append a message to the shared faults list and return a
 * fallback, so reading goes on to the end. Only then does a non-empty list become a DataError, so
 * no settings built from fallbacks reach the caller.
 */
#include "design_settings.h"

#include <cmath>
#include <string_view>

#include "../errors.h"
#include "../json_keys.h"

namespace kaldex {

namespace {

// Stresses in psi are divided by this: 4000 psi / 145.0377 gives about 27.58 MPa.
constexpr double kPsiPerMpa = 145.037737730209;
constexpr double kMmPerInch = 25.4;

// Exact match against a closed list, not a numeric range: "12" is refused although it lies between
// "10" and "36". "#10" and "10" are separate entries.
bool is_bar_name(const std::string& name) {
    for (std::string_view n : {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "10", "13",
                               "16", "19", "22", "25", "29", "32", "36"})
        if (name == n) return true;
    return false;
}

// Codes are compared from index 1 up, which leaves 0 free to mean "no such case". Callers must
// test for 0 before they subtract 1 to index an array.
int case_of_code(const std::string& code) {
    for (int c = 1; c <= kCases; ++c)
        if (code == kCaseCodes[static_cast<std::size_t>(c)]) return c;
    return 0;
}

// Keeps a reference to the subject, not a copy, so the JSON must outlive the reader.
class Reader {
  public:
    explicit Reader(const nlohmann::json& subject) : subject_(subject) {}

    std::vector<std::string> faults;

    // Returns a pointer into the subject, or nullptr when the key is absent, which callers treat
    // as "keep the default". A key written with the value null is found, and then fails the type
    // checks.
    const nlohmann::json* find(const char* key) const {
        return subject_.contains(key) ? &subject_[key] : nullptr;
    }
    std::string place(const std::string& key) const { return "design." + key; }

    // An absent key and a bad value both give nullopt; only the bad value leaves a fault.
    std::optional<double> positive(const char* key) {
        const nlohmann::json* v = find(key);
        if (!v) return std::nullopt;
        // The type test has to come first, since get<double>() throws on a string or an object.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() <= 0) {
            faults.push_back(place(key) + ": must be a number above 0");
            return std::nullopt;
        }
        return v->get<double>();
    }
    std::optional<std::string> bar(const char* key) {
        const nlohmann::json* v = find(key);
        if (!v) return std::nullopt;
        if (!v->is_string() || !is_bar_name(v->get<std::string>())) {
            faults.push_back(place(key) +
                             ": must be a bar size \"#3\" to \"#11\" or \"10\" to \"36\"");
            return std::nullopt;
        }
        return v->get<std::string>();
    }
    // `least` is both the lower bound and the value of an absent key. With least 2, a missing key
    // gives 2, while 1, 31 and 4.0 are faults, the last because JSON stores it as a floating-point
    // number.
    int count(const nlohmann::json& object, const char* key, int least, const std::string& where) {
        if (!object.contains(key)) return least;
        const nlohmann::json& v = object[key];
        if (!v.is_number_integer() || v.get<int>() < least || v.get<int>() > 30) {
            faults.push_back(where + "." + key + ": must be a whole number from " +
                             std::to_string(least) + " to 30");
            return least;
        }
        return v.get<int>();
    }
    // Starts with every case off, so a list replaces the default set and does not add to it:
    // ["LIVE"] leaves DEAD unsustained, and [] leaves no case sustained.
    std::array<bool, kCases> cases(const nlohmann::json& list, const std::string& where) {
        std::array<bool, kCases> out{};
        if (!list.is_array()) {
            faults.push_back(where + ": must be a list of case codes (\"DEAD\", \"LIVE\", ...)");
            return out;
        }
        for (const nlohmann::json& item : list) {
            const int c = item.is_string() ? case_of_code(item.get<std::string>()) : 0;
            if (c == 0) {
                faults.push_back(where + ": " + shown_text(item.dump()) +
                                 " is not a load case code");
                continue;
            }
            // Case numbers run from 1, this array from 0.
            out[static_cast<std::size_t>(c - 1)] = true;
        }
        return out;
    }
    // "factors" is required; "part" and "limit" fall back to the struct's defaults. A case that
    // "factors" does not name keeps the factor 0. An item with faults is still returned, since the
    // faults list stops it from being used.
    DeflectionCheck deflection(const nlohmann::json& item, const std::string& where) {
        DeflectionCheck d;
        if (!item.is_object()) {
            faults.push_back(where + ": must be an object");
            return d;
        }
        check_known_keys(item, {"factors", "part", "limit"}, where, faults);
        if (!item.contains("factors") || !item["factors"].is_object()) {
            faults.push_back(where + ".factors: must be an object of factors by case code");
        } else {
            for (const auto& f : item["factors"].items()) {
                const int c = case_of_code(f.key());
                if (c == 0 || !f.value().is_number()) {
                    faults.push_back(where + ".factors." + shown_text(f.key()) +
                                     ": must be a load case code with a number");
                    continue;
                }
                d.factors[static_cast<std::size_t>(c - 1)] = f.value().get<double>();
            }
        }
        if (item.contains("part")) {
            // Comparing JSON with a string literal is simply false for a number or a list, so
            // those reach the fault below without a type test.
            if (item["part"] == "live") {
                d.part = DeflectionPart::live;
            } else if (item["part"] == "after_attachment") {
                d.part = DeflectionPart::after_attachment;
            } else {
                faults.push_back(where + ".part: must be \"live\" or \"after_attachment\"");
            }
        }
        if (item.contains("limit")) {
            const nlohmann::json& v = item["limit"];
            if (v.is_number() && v.get<double>() >= 60 && v.get<double>() <= 2000) {
                d.limit = v.get<double>();
            } else {
                faults.push_back(where + ".limit: must be a number from 60 to 2000 (L/limit)");
            }
        }
        return d;
    }

  private:
    const nlohmann::json& subject_;
};

}  // namespace

// Gives the same spellings that Reader::deflection accepts for "part", so the two must change
// together.
const char* deflection_part_name(DeflectionPart p) {
    return p == DeflectionPart::live ? "live" : "after_attachment";
}

DesignSettings design_settings(const nlohmann::json& subject, UnitSystem project,
                               const std::string& display) {
    DesignSettings s;
    // The project's system is only the starting value; a valid "units" key overrides it.
    s.units = project == UnitSystem::metric ? UnitChoice::si : UnitChoice::us;
    Reader r(subject);
    check_known_keys(
        subject,
        {"units", "fc", "fy", "fyt", "lambda", "clear_cover", "aggregate", "bar", "stirrup",
         "column_bars", "frame", "sustained", "long_term_factor", "deflections"},
        "design", r.faults);
    if (const nlohmann::json* v = r.find("units")) {
        if (*v == "si") {
            s.units = UnitChoice::si;
        } else if (*v == "us") {
            s.units = UnitChoice::us;
        } else {
            r.faults.push_back("design.units: must be \"si\" or \"us\"");
        }
    }
    // Must follow the reading of "units" and precede the first stress or length, or the values
    // would be converted by the wrong system.
    const bool us = s.units == UnitChoice::us;
    // An unset value passes through unset, so the reader of the settings can still tell it from a
    // given one.
    auto stress = [us](std::optional<double> v) -> std::optional<double> {
        if (v && us) return *v / kPsiPerMpa;
        return v;
    };
    // A clear cover of 1.5 in becomes 1.5 * 25.4 = 38.1 mm.
    auto length = [us](std::optional<double> v) -> std::optional<double> {
        if (v && us) return *v * kMmPerInch;
        return v;
    };
    s.fc = stress(r.positive("fc"));
    s.fy = stress(r.positive("fy"));
    s.fyt = stress(r.positive("fyt"));
    s.clear_cover = length(r.positive("clear_cover"));
    s.aggregate = length(r.positive("aggregate"));
    if (const nlohmann::json* v = r.find("lambda")) {
        if (v->is_number() && v->get<double>() >= 0.75 && v->get<double>() <= 1) {
            s.lambda = v->get<double>();
        } else {
            r.faults.push_back("design.lambda: must be between 0.75 and 1");
        }
    }
    // Bar sizes are kept as written and are not tied to the unit system.
    s.bar = r.bar("bar");
    s.stirrup = r.bar("stirrup");
    if (const nlohmann::json* v = r.find("column_bars")) {
        if (!v->is_object()) {
            r.faults.push_back("design.column_bars: must be an object");
        } else {
            check_known_keys(*v, {"per_face", "side"}, "design.column_bars", r.faults);
            // Set even for an empty object, which gives 2 bars per face and 0 on the side; only an
            // absent key leaves the layout open.
            s.column_bars = ColumnBars{r.count(*v, "per_face", 2, "design.column_bars"),
                                       r.count(*v, "side", 0, "design.column_bars")};
        }
    }
    if (const nlohmann::json* v = r.find("frame")) {
        if (*v == "sway") {
            s.frame = FrameSway::sway;
        } else if (*v == "non_sway") {
            s.frame = FrameSway::non_sway;
        } else {
            r.faults.push_back("design.frame: must be \"sway\" or \"non_sway\"");
        }
    }
    if (const nlohmann::json* v = r.find("sustained"))
        s.sustained = r.cases(*v, "design.sustained");
    if (const nlohmann::json* v = r.find("long_term_factor")) {
        if (v->is_number() && v->get<double>() > 0 && v->get<double>() <= 2) {
            s.long_term_factor = v->get<double>();
        } else {
            r.faults.push_back("design.long_term_factor: must be above 0 and at most 2");
        }
    }
    if (const nlohmann::json* v = r.find("deflections")) {
        if (!v->is_array()) {
            r.faults.push_back("design.deflections: must be a list of service checks");
        } else {
            std::vector<DeflectionCheck> checks;
            for (std::size_t i = 0; i < v->size(); ++i)
                checks.push_back(
                    r.deflection((*v)[i], "design.deflections[" + std::to_string(i) + "]"));
            // An empty list is stored as a list without checks, which differs from the unset value
            // of an absent key.
            s.deflections = checks;
        }
    }
    // Only the first fault is reported. Unknown top-level keys were checked before the values, so
    // they come ahead of a bad value.
    if (!r.faults.empty()) throw DataError(display + ": " + r.faults.front());
    return s;
}

}  // namespace kaldex
