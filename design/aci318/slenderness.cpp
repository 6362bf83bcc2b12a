#include "design/aci318/slenderness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kaldex::aci318 {

double end_moment_ratio(const ColumnMoments& m) {
    const double big = std::abs(m.m_j) >= std::abs(m.m_k) ? m.m_j : m.m_k;
    const double small = std::abs(m.m_j) >= std::abs(m.m_k) ? m.m_k : m.m_j;
    if (big == 0) return 0;
    // Same signs in the member convention bend the column one way along its whole length.
    return -small / big;
}

Magnification non_sway_magnifier(CodeUnits u, const MagnifierInput& in, const ColumnMoments& m) {
    Magnification r;
    const double ratio = end_moment_ratio(m);
    const double m2 = std::max(std::abs(m.m_j), std::abs(m.m_k));
    r.slenderness = in.length / (0.3 * in.h);
    r.slenderness_limit = std::min(34 + 12 * ratio, 40.0);
    r.slender = r.slenderness > r.slenderness_limit;
    r.mc = m2;
    if (!r.slender || in.pu <= 0) return r;
    // (EI)eff = 0.4·Ec·Ig/(1 + βdns) (6.6.4.4.4(a)), k = 1.0.
    const double ig = in.b * in.h * in.h * in.h / 12;
    const double ei = 0.4 * in.ec * ig / (1 + in.beta_dns);
    r.pc = std::numbers::pi * std::numbers::pi * ei / (in.length * in.length);
    r.m2_min = in.pu * (code_length(u, 15, 0.6) + 0.03 * in.h);
    // Below M2,min the code lets Cm be 1.0 (6.6.4.5.4), which is what is done here.
    r.cm = m.transverse_load || m2 < r.m2_min ? 1.0 : 0.6 - 0.4 * ratio;
    if (in.pu >= 0.75 * r.pc) {
        r.unstable = true;
        r.delta = INFINITY;
        r.mc = INFINITY;
        return r;
    }
    r.delta = std::max(1.0, r.cm / (1 - in.pu / (0.75 * r.pc)));
    r.mc = r.delta * std::max(m2, r.m2_min);
    return r;
}

double stability_index_from_drifts(double first_order_drift, double second_order_drift) {
    if (second_order_drift == 0) return 0;
    return std::max(0.0, 1 - first_order_drift / second_order_drift);
}

}  // namespace kaldex::aci318
