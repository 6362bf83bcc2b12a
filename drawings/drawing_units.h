#pragma once
// Units and precision of the values on the pictures and in the report. By default those of the
// printed reports (whole kgf and kgf·m, or lb and lb·ft; displacements in cm or in); on request
// SI or US customary through the common units, with the decimals those units need (a kN is a
// hundred kgf, so whole kN would hide what whole kgf show).
#include <array>
#include <cstddef>
#include <string>

#include "common/units.h"

namespace kaldex::drawings {

class DrawingUnits {
  public:
    explicit DrawingUnits(bool metric = true, UnitChoice choice = UnitChoice::project);

    // The project's own system (the frame's coordinates are in its length unit).
    bool metric() const { return units_.project() == UnitSystem::metric; }
    UnitChoice choice() const { return units_.choice(); }
    const Units& units() const { return units_; }

    std::string label(Quantity q) const { return std::string(unit(q).label); }
    std::string force() const { return label(Quantity::force); }
    std::string moment() const { return label(Quantity::moment); }
    std::string length() const { return label(Quantity::length); }
    std::string intensity() const { return label(Quantity::force_per_length); }
    std::string displacement() const { return label(Quantity::displacement); }

    // A project value in the shown unit, and the decimals it is shown with.
    double shown(Quantity q, double project_value) const { return units_.shown(q, project_value); }
    int decimals(Quantity q) const;
    // The shown value rounded, with its unit: "1250 kgf·m", "12.26 kN·m".
    std::string text(Quantity q, double project_value) const;
    // The shown value rounded, without its unit.
    std::string number(Quantity q, double project_value) const;
    // True when the value shows as zero (no label for 1.8e-12 at a pin).
    bool zero(Quantity q, double project_value) const;

    // Millimetres per length unit of the frame (for the drawing scale).
    double length_mm() const { return metric() ? 1000 : 304.8; }

  private:
    // Every picture converts thousands of values: the units are worked out once.
    const Unit& unit(Quantity q) const { return table_[static_cast<std::size_t>(q)]; }
    Units units_;
    std::array<Unit, 10> table_;
};

// The value rounded to the given decimals as text ("-1250", "0.125"); never "-0".
std::string rounded_text(double v, int decimals);
// True when the value shows as zero at the given decimals.
bool zero_at(double v, int decimals);

}  // namespace kaldex::drawings
