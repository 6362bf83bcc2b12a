#pragma once
// A rectangular reinforced-concrete section by strain compatibility (22.2): plane sections, the
// concrete crushing at εcu = 0.003 with the rectangular stress block 0.85·f'c over β1·c, steel
// elastic-perfectly plastic. Newtons and millimetres; compression positive.
#include <vector>

#include "design/aci318/code_units.h"

namespace kaldex::aci318 {

struct SteelLayer {
    double depth = 0;  // from the face in compression, mm
    double area = 0;   // mm²
};

struct ReinforcedSection {
    double b = 0, h = 0;            // width and depth, mm
    std::vector<SteelLayer> steel;  // any order
    double fc = 0, fy = 0;          // MPa
    double es = kSteelModulus;
    double total_steel() const;
    double gross_area() const { return b * h; }
};

// The section seen from its other face (bending the other way).
ReinforcedSection turned(const ReinforcedSection& s);

// β1 of Table 22.2.2.4.3: 0.85 up to 28 MPa (4000 psi), less 0.05 for each 7 MPa (1000 psi)
// above, never below 0.65.
double beta1(CodeUnits u, double fc);

// φ of Table 21.2.2 by the net tensile strain: 0.65 (tied) at or below εty, 0.90 from
// εty + 0.003, straight between.
double strength_reduction(double et, double ety);

// Nominal forces for the neutral axis at depth c (> 0) from the compression face.
struct SectionForces {
    double c = 0;
    double pn = 0;  // axial force, N, compression positive
    double mn = 0;  // moment about mid-depth, N·mm, compression face's side positive
    double et = 0;  // net tensile strain of the extreme tension layer (tension positive)
    double phi = 0;
};
SectionForces section_forces(CodeUnits u, const ReinforcedSection& s, double c);

// The depth of the extreme tension layer (dt).
double extreme_layer_depth(const ReinforcedSection& s);

// The nominal bending strength (Pn = 0) with its φ.
SectionForces bending_strength(CodeUnits u, const ReinforcedSection& s);

}  // namespace kaldex::aci318
