#include "export/csv_units.h"

#include <cmath>
#include <optional>

namespace kaldex::exporting {

namespace {

// The quantity of a column's unit; nothing for a column without one. `per_length` and
// `section` are told apart by the caller.
std::optional<Quantity> quantity_of(Unit u) {
    switch (u) {
        case Unit::length:
            return Quantity::length;
        case Unit::force:
            return Quantity::force;
        case Unit::moment:
            return Quantity::moment;
        case Unit::intensity:
            return Quantity::force_per_length;
        case Unit::area:
            return Quantity::area;
        case Unit::inertia:
            return Quantity::inertia;
        case Unit::angle:
            return Quantity::rotation;
        case Unit::section:
            return Quantity::section_size;
        case Unit::per_length:
        case Unit::time:
        case Unit::frequency:
        case Unit::circular_frequency:
        case Unit::mass:
        case Unit::mass_root:
        case Unit::rotational_inertia:
        case Unit::none:
            break;
    }
    return std::nullopt;
}

}  // namespace

// A mass in the coherent unit of the chosen force and length, force over acceleration: the
// tonne (kN*s^2/m) in SI, kip*s^2/ft in US customary.
ColumnUnit mass_unit(const Column& c, const Units& units) {
    const bool si = units.choice() == UnitChoice::si;
    const kaldex::Unit length = units.unit(Quantity::length);
    const double mass = units.unit(Quantity::force).factor / length.factor;
    const std::string name = std::string(c.name) + " [";
    switch (c.unit) {
        case Unit::mass_root:
            return {name + (si ? "sqrt(t)]" : "sqrt(kip*s^2/ft)]"), std::sqrt(mass)};
        case Unit::rotational_inertia:
            return {name + (si ? "t*m^2]" : "kip*s^2*ft]"), mass * length.factor * length.factor};
        default:
            return {name + (si ? "t]" : "kip*s^2/ft]"), mass};
    }
}

ColumnUnit column_unit(const Column& c, const Units& units) {
    const bool metric = units.project() == UnitSystem::metric;
    // Time and frequency read the same in every system.
    if (units.choice() == UnitChoice::project || c.unit == Unit::none || c.unit == Unit::time ||
        c.unit == Unit::frequency || c.unit == Unit::circular_frequency)
        return {heading(c, metric), 1};
    if (c.unit == Unit::mass || c.unit == Unit::mass_root || c.unit == Unit::rotational_inertia)
        return mass_unit(c, units);
    std::string label;
    double factor = 1;
    if (c.unit == Unit::per_length) {
        const kaldex::Unit length = units.unit(Quantity::length);
        label = "1/" + std::string(length.plain_label);
        factor = 1 / length.factor;
    } else {
        const kaldex::Unit u = units.unit(*quantity_of(c.unit));
        label = std::string(u.plain_label);
        factor = u.factor;
        // Section sizes are stored in cm (in), not in the frame's length unit.
        if (c.unit == Unit::section) factor *= metric ? 0.01 : 1.0 / 12;
    }
    return {std::string(c.name) + " [" + label + "]", factor};
}

}  // namespace kaldex::exporting
