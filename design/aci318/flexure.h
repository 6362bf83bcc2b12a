#pragma once
// Beams in flexure (22.2, 9.3.3.1, 9.6.1.2): the strength of a singly reinforced rectangular
// section and the steel a factored moment requires. Newtons and millimetres.
#include "design/aci318/code_units.h"

namespace kaldex::aci318 {

struct Materials {
    double fc = 0, fy = 0;  // MPa
    double es = kSteelModulus;
    double ety() const { return fy / es; }
};

// The strength of a rectangular section b × (d + cover) with tension steel As at depth d.
struct FlexureStrength {
    double a = 0, c = 0;  // depth of the stress block and of the neutral axis, mm
    double et = 0;        // net tensile strain at the steel
    double phi = 0;
    double mn = 0, phi_mn = 0;  // N·mm
};
FlexureStrength singly_reinforced(CodeUnits u, const Materials& m, double b, double d, double as);

// As,min of 9.6.1.2: the larger of 0.25·√f'c/fy·bw·d and 1.4/fy·bw·d (SI), 3·√f'c/fy·bw·d and
// 200/fy·bw·d (US).
double minimum_steel(CodeUnits u, const Materials& m, double bw, double d);

// The tension steel a factored moment Mu (N·mm, >= 0) requires, with compression steel at depth
// d' when the tension steel alone would leave εt below 0.004 (9.3.3.1).
struct RequiredSteel {
    double as = 0;              // tension steel, mm²
    double as_compression = 0;  // compression steel, mm² (0 for a singly reinforced section)
    double et = 0, phi = 0;
    bool possible = true;  // false: not even compression steel reaches Mu (d' too deep)
};
RequiredSteel required_steel(CodeUnits u, const Materials& m, double b, double d, double d_comp,
                             double mu);

}  // namespace kaldex::aci318
