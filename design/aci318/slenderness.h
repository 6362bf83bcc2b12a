#pragma once
// Slender columns of a non-sway frame by the moment magnifier of 6.6.4.5 (k = 1.0), and the
// stability index Q of 6.6.4.4.1 that tells a sway storey from a non-sway one. Newtons and
// millimetres.
#include "design/aci318/code_units.h"

namespace kaldex::aci318 {

struct ColumnMoments {
    // The end moments in the member's own convention (positive where the -y side is in
    // tension): the same sign at both ends is single curvature.
    double m_j = 0, m_k = 0;
    bool transverse_load = false;  // loads between the ends: Cm = 1.0 (6.6.4.5.3(b))
};

struct MagnifierInput {
    double pu = 0;        // N, compression positive
    double length = 0;    // unsupported length lu, mm (k = 1.0)
    double b = 0, h = 0;  // section, mm (h in the plane of bending)
    double ec = 0;        // MPa
    double beta_dns = 0;  // sustained share of the factored axial load, 0..1
};

struct Magnification {
    double slenderness = 0;        // k·lu/r with r = 0.3·h (6.2.5.2)
    double slenderness_limit = 0;  // 34 + 12·M1/M2, at most 40 (6.2.5.1(b))
    bool slender = false;          // beyond the limit: magnified
    double cm = 1;
    double pc = 0;          // N
    double delta = 1;       // the magnifier, >= 1
    double m2_min = 0;      // Pu·(15 + 0.03·h) mm, Pu·(0.6 + 0.03·h) in (6.6.4.5.4), N·mm
    double mc = 0;          // the design moment δ·max(M2, M2,min), N·mm (its size)
    bool unstable = false;  // Pu >= 0.75·Pc: no magnifier exists
};

// M1/M2 with the code's sign: negative in single curvature, positive in double (0 when both
// ends are free of moment).
double end_moment_ratio(const ColumnMoments& m);

Magnification non_sway_magnifier(CodeUnits u, const MagnifierInput& in, const ColumnMoments& m);

// Q = ΣPu·Δo / (Vus·lc) of 6.6.4.4.1: a storey is non-sway when Q <= 0.05. From the first- and
// second-order drifts of one storey under the same loads, the drift ratio gives the same index
// (Δo/Δ2 = 1 − Q for the amplification 1/(1 − Q)).
double stability_index_from_drifts(double first_order_drift, double second_order_drift);
inline constexpr double kNonSwayIndex = 0.05;

}  // namespace kaldex::aci318
