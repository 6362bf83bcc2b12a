#include "design/aci318/section_strength.h"

#include <algorithm>
#include <cmath>

namespace kaldex::aci318 {

double ReinforcedSection::total_steel() const {
    double a = 0;
    for (const SteelLayer& l : steel) a += l.area;
    return a;
}

ReinforcedSection turned(const ReinforcedSection& s) {
    ReinforcedSection t = s;
    for (SteelLayer& l : t.steel) l.depth = s.h - l.depth;
    return t;
}

double beta1(CodeUnits u, double fc) {
    const double limit = code_stress(u, 28, 4000), step = code_stress(u, 7, 1000);
    // The table's last row starts at 55 MPa (8000 psi), a little before the line reaches 0.65.
    if (fc >= code_stress(u, 55, 8000)) return 0.65;
    return std::clamp(0.85 - 0.05 * (fc - limit) / step, 0.65, 0.85);
}

double strength_reduction(double et, double ety) {
    return std::clamp(0.65 + 0.25 * (et - ety) / kConcreteStrain, 0.65, 0.90);
}

double extreme_layer_depth(const ReinforcedSection& s) {
    double dt = 0;
    for (const SteelLayer& l : s.steel) dt = std::max(dt, l.depth);
    return dt;
}

SectionForces section_forces(CodeUnits u, const ReinforcedSection& s, double c) {
    SectionForces f;
    f.c = c;
    const double a = std::min(beta1(u, s.fc) * c, s.h);
    const double concrete = 0.85 * s.fc * s.b * a;
    f.pn = concrete;
    f.mn = concrete * (s.h / 2 - a / 2);
    for (const SteelLayer& l : s.steel) {
        const double strain = kConcreteStrain * (c - l.depth) / c;
        double stress = std::clamp(strain * s.es, -s.fy, s.fy);
        // A bar inside the stress block displaces concrete already counted there.
        if (l.depth < a) stress -= 0.85 * s.fc;
        f.pn += stress * l.area;
        f.mn += stress * l.area * (s.h / 2 - l.depth);
    }
    f.et = kConcreteStrain * (extreme_layer_depth(s) - c) / c;
    f.phi = strength_reduction(f.et, s.fy / s.es);
    return f;
}

SectionForces bending_strength(CodeUnits u, const ReinforcedSection& s) {
    // Pn grows with c: from the steel's pull at a shallow neutral axis to the crushing of the
    // whole section at a deep one; bisection finds where it is zero.
    double lo = 1e-6 * s.h, hi = s.h;
    while (section_forces(u, s, hi).pn < 0 && hi < 1e3 * s.h) hi *= 2;
    for (int i = 0; i < 200 && hi - lo > 1e-9 * s.h; ++i) {
        const double mid = 0.5 * (lo + hi);
        (section_forces(u, s, mid).pn < 0 ? lo : hi) = mid;
    }
    return section_forces(u, s, 0.5 * (lo + hi));
}

}  // namespace kaldex::aci318
