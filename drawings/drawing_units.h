#pragma once
// Units and precision of the values on the pictures: those of the printed reports (whole kgf
// and kgf·m, or lb and lb·ft; displacements in cm or in).
#include <string>

namespace kaldex::drawings {

struct DrawingUnits {
    bool metric = true;
    const char* force() const { return metric ? "kgf" : "lb"; }
    const char* moment() const { return metric ? "kgf·m" : "lb·ft"; }
    const char* length() const { return metric ? "m" : "ft"; }
    const char* intensity() const { return metric ? "kgf/m" : "lb/ft"; }
    const char* displacement() const { return metric ? "cm" : "in"; }
    // Displacements are stored in the length unit and shown in cm or inches.
    double displacement_factor() const { return metric ? 100 : 12; }
    // Millimetres per length unit (for the drawing scale).
    double length_mm() const { return metric ? 1000 : 304.8; }
};

// Decimals a value of each kind is shown with.
inline constexpr int kForceDecimals = 0;
inline constexpr int kDisplacementDecimals = 3;

// The value rounded to the given decimals as text ("-1250", "0.125"); never "-0".
std::string rounded_text(double v, int decimals);
// True when the value shows as zero at the given decimals (no label for 1.8e-12 at a pin).
bool zero_at(double v, int decimals);

}  // namespace kaldex::drawings
