#pragma once
// The design's three unit systems: the project's (what the station layer gives: kgf and m, or
// lb and ft), the rules' own newtons and millimetres, and the output's (SI or US, through the
// units module). The code's formulas follow the output's system (aci318/code_units.h).
#include "common/units.h"
#include "design/aci318/code_units.h"

namespace kaldex::design {

class DesignUnits {
  public:
    DesignUnits(UnitSystem project, UnitChoice output);

    // A project value (coherent units) in newtons and millimetres, and back out.
    double to_rules(Quantity q, double project_value) const;
    // A value of the rules (N, mm, N·mm, MPa, mm², mm⁴) in the output's unit.
    double shown(Quantity q, double rules_value) const;
    Unit unit(Quantity q) const { return units_.unit(q); }

    aci318::CodeUnits code() const { return code_; }
    UnitChoice output() const { return units_.choice(); }
    UnitSystem project() const { return units_.project(); }

  private:
    double per_project(Quantity q) const;  // rules units in one project unit
    Units units_;
    aci318::CodeUnits code_;
    double newtons_, millimetres_;  // in one project force and length unit
};

// The output a design is shown in by default: SI for a metric project, US for an English one.
UnitChoice default_design_units(UnitSystem project);

}  // namespace kaldex::design
