#pragma once
// Beams in shear (22.5, 9.6.3, 9.7.6.2.2): the concrete's share Vc of Table 22.5.5.1, the
// stirrups the rest needs and their largest spacing. Newtons and millimetres.
#include <string>

#include "design/aci318/code_units.h"

namespace kaldex::aci318 {

inline constexpr double kShearPhi = 0.75;  // Table 21.2.1(b)

struct ShearSection {
    double bw = 0, d = 0, ag = 0;        // mm, mm, mm²
    double fc = 0, lambda = 1, fyt = 0;  // MPa
    double av = 0;                       // area of one stirrup's legs, mm²
    double rho_w = 0;                    // As/(bw·d) of the longitudinal tension steel
};

// Vc of Table 22.5.5.1 under Nu (N, compression positive): with at least Av,min (a), without
// it (c) with the size-effect factor λs of 22.5.5.1.3 and ρw. Nu/(6·Ag) is at most 0.05·f'c, Vc
// at most 0.42·λ·√f'c·bw·d (5·λ·√f'c psi) and never below zero.
double concrete_shear(CodeUnits u, const ShearSection& s, double nu, bool with_minimum_stirrups);

// The stirrup spacing that gives Av,min of 9.6.3.4 (the larger of 0.062·√f'c·bw/fyt and
// 0.35·bw/fyt per unit of spacing; 0.75·√f'c and 50 psi in US units).
double spacing_for_minimum_stirrups(CodeUnits u, const ShearSection& s);

enum class ShearStatus { ok, section_too_small };

struct ShearDesign {
    double phi_vc = 0;  // N
    double vs = 0;      // the stirrups' share needed, N
    bool stirrups_needed = false;
    double spacing = 0;        // mm: the least of the strength, Av,min and 9.7.6.2.2 spacings
    double spacing_limit = 0;  // the largest spacing of 9.7.6.2.2, mm
    ShearStatus status = ShearStatus::ok;
};

// The design for Vu (N, its size) and Nu at one station. Stirrups are needed beyond
// φ·0.083·λ·√f'c·bw·d (φ·λ·√f'c psi, 9.6.3.1); the spacing then is Av·fyt·d/Vs, at most d/2 and
// 600 mm (24 in), halved beyond Vs = 0.33·√f'c·bw·d (4·√f'c psi); beyond 0.66·√f'c·bw·d
// (8·√f'c psi) the section is too small (22.5.1.2).
ShearDesign design_shear(CodeUnits u, const ShearSection& s, double vu, double nu);

}  // namespace kaldex::aci318
