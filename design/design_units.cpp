/*
 * Holds the factors between project units and the rules' newtons and millimetres. Both directions
 * go through per_project: to_rules multiplies by it, and shown divides by it before the units
 * module converts to the output's unit.
 */
#include "design/design_units.h"

namespace kaldex::design {

// The choice "project" is resolved to SI or US here, inside units_. code_ reads that resolved
// choice, so units_ must stay declared before code_ in the class.
DesignUnits::DesignUnits(UnitSystem project, UnitChoice output)
    : units_(project, output == UnitChoice::project ? default_design_units(project) : output),
      code_(units_.choice() == UnitChoice::us ? aci318::CodeUnits::us : aci318::CodeUnits::si),
      newtons_(project == UnitSystem::metric ? unit_size::kKilogramForce : unit_size::kPoundForce),
      millimetres_(project == UnitSystem::metric ? 1000 : unit_size::kFoot * 1000) {}

// Built from force and length alone: 1 kgf·m is 9.80665 · 1000 = 9806.65 N·mm.
double DesignUnits::per_project(Quantity q) const {
    const double n = newtons_, mm = millimetres_;
    switch (q) {
        case Quantity::force:
            return n;
        case Quantity::moment:
            return n * mm;
        case Quantity::force_per_length:
            return n / mm;
        case Quantity::length:
        case Quantity::displacement:
        case Quantity::section_size:
            return mm;
        case Quantity::stress:
            return n / (mm * mm);
        case Quantity::area:
            return mm * mm;
        case Quantity::inertia:
            return mm * mm * mm * mm;
        case Quantity::rotation:
            return 1;
    }
    return 1;
}

double DesignUnits::to_rules(Quantity q, double project_value) const {
    return project_value * per_project(q);
}

double DesignUnits::shown(Quantity q, double rules_value) const {
    return units_.shown(q, rules_value / per_project(q));
}

UnitChoice default_design_units(UnitSystem project) {
    return project == UnitSystem::metric ? UnitChoice::si : UnitChoice::us;
}

}  // namespace kaldex::design
