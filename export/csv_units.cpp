#include "export/csv_units.h"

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
        case Unit::none:
            break;
    }
    return std::nullopt;
}

}  // namespace

ColumnUnit column_unit(const Column& c, const Units& units) {
    const bool metric = units.project() == UnitSystem::metric;
    if (units.choice() == UnitChoice::project || c.unit == Unit::none)
        return {heading(c, metric), 1};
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
