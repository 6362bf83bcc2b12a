/*
 * Scales the values of a stored design from one unit system to another and rewrites its labels to
 * match. design_in_units gives the document back as it is where there is nothing to convert;
 * otherwise it works on a copy, taking the labels, the materials, the rows of each list and last
 * the points of the diagrams. Keyed values are found through kValues: a key not listed there keeps
 * its number, which suits ratios and counts, so a new key with a dimension has to be entered.
 */
#include "drawings/design_in_units.h"

#include <string>
#include <utility>

#include "common/design_labels.h"

namespace kaldex::drawings {

namespace {

using nlohmann::json;

// The quantity of each value the document's lists hold, by key.
constexpr std::pair<const char*, Quantity> kValues[] = {
    {"fc", Quantity::stress},
    {"fy", Quantity::stress},
    {"fyt", Quantity::stress},
    {"clear_cover", Quantity::section_size},
    {"b", Quantity::section_size},
    {"h", Quantity::section_size},
    {"tie_spacing", Quantity::section_size},
    {"stirrup_spacing", Quantity::section_size},
    {"x", Quantity::length},
    {"mu", Quantity::moment},
    {"phi_mn", Quantity::moment},
    {"as_required_top", Quantity::area},
    {"as_provided_top", Quantity::area},
    {"as_required_bottom", Quantity::area},
    {"as_provided_bottom", Quantity::area},
    {"vu", Quantity::force},
    {"phi_vc", Quantity::force},
    {"pu", Quantity::force},
    {"phi_pn", Quantity::force},
    {"p0", Quantity::force},
    {"phi_pn_max", Quantity::force},
    {"ig", Quantity::inertia},
    {"ie", Quantity::inertia},
    {"deflection", Quantity::displacement},
};

// If one project unit of force is 10 in the old system and 2.25 in the new, factor gives 0.225 and
// a stored 100 becomes 22.5.
class Conversion {
  public:
    Conversion(UnitSystem project, UnitChoice from, UnitChoice to)
        : from_(project, from), to_(project, to) {}
    // Both systems' factors are from the project's units: through them, from one to the other.
    double factor(Quantity q) const { return to_.unit(q).factor / from_.unit(q).factor; }
    // Null and text stay as they are. The value is scaled in place, so it must pass through here
    // just once.
    void convert(json& value, Quantity q) const {
        if (value.is_number()) value = value.get<double>() * factor(q);
    }
    void convert_object(json& o) const {
        if (!o.is_object()) return;
        for (const auto& [key, q] : kValues) {
            if (o.contains(key)) convert(o[key], q);
        }
    }
    const Units& to() const { return to_; }

  private:
    Units from_, to_;
};

// A document that names no units, or any other than us, counts as SI.
UnitChoice stored_choice(const json& design) {
    return design.value("units", "si") == "us" ? UnitChoice::us : UnitChoice::si;
}

}  // namespace

json design_in_units(const json& design, UnitSystem project, UnitChoice choice) {
    if (!design.is_object() || choice == UnitChoice::project || choice == stored_choice(design))
        return design;
    const Conversion c(project, stored_choice(design), choice);
    json out = design;
    // Keeps the name in step with the values, so that asking again for the same units changes
    // nothing.
    out["units"] = choice == UnitChoice::us ? "us" : "si";
    for (const auto& [key, q] : kDesignLabels)
        out["labels"][std::string(key)] = std::string(c.to().unit(q).plain_label);
    c.convert_object(out["materials"]);
    // The contains test comes first because indexing a missing key would add it to the copy.
    for (const char* list : {"members", "beams", "columns", "deflections", "diagrams"}) {
        if (!out.contains(list) || !out[list].is_array()) continue;
        for (json& row : out[list]) c.convert_object(row);
    }
    if (out.contains("diagrams") && out["diagrams"].is_array()) {
        // Each point of a diagram is [φMn, φPn].
        for (json& d : out["diagrams"]) {
            if (!d.contains("points") || !d["points"].is_array()) continue;
            for (json& p : d["points"]) {
                // The points have no keys, so position alone tells moment from force; anything but
                // a pair is left alone.
                if (!p.is_array() || p.size() != 2) continue;
                c.convert(p[0], Quantity::moment);
                c.convert(p[1], Quantity::force);
            }
        }
    }
    return out;
}

}  // namespace kaldex::drawings
