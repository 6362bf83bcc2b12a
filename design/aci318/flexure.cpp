#include "design/aci318/flexure.h"

#include <algorithm>
#include <cmath>

#include "design/aci318/section_strength.h"

namespace kaldex::aci318 {

namespace {

// The singly reinforced section whose neutral axis lies at depth c.
FlexureStrength at_neutral_axis(CodeUnits u, const Materials& m, double b, double d, double c) {
    FlexureStrength f;
    f.c = c;
    f.a = beta1(u, m.fc) * c;
    const double as = 0.85 * m.fc * b * f.a / m.fy;
    f.et = kConcreteStrain * (d - c) / c;
    f.phi = strength_reduction(f.et, m.ety());
    f.mn = as * m.fy * (d - f.a / 2);
    f.phi_mn = f.phi * f.mn;
    return f;
}

double steel_at(CodeUnits u, const Materials& m, double b, const FlexureStrength& f) {
    return 0.85 * m.fc * b * beta1(u, m.fc) * f.c / m.fy;
}

// The neutral axis depth at which the net tensile strain is et.
double depth_for_strain(double d, double et) {
    return d * kConcreteStrain / (kConcreteStrain + et);
}

}  // namespace

FlexureStrength singly_reinforced(CodeUnits u, const Materials& m, double b, double d, double as) {
    // The steel yields (checked by εt afterwards: a section whose steel does not yield has
    // εt < εty and is compression-controlled, which a beam is never allowed to be).
    const double a = as * m.fy / (0.85 * m.fc * b);
    FlexureStrength f = at_neutral_axis(u, m, b, d, a / beta1(u, m.fc));
    f.mn = as * m.fy * (d - a / 2);
    f.phi_mn = f.phi * f.mn;
    return f;
}

double minimum_steel(CodeUnits u, const Materials& m, double bw, double d) {
    const double root = root_fc_stress(u, 0.25, 3, m.fc);
    return std::max(root, code_stress(u, 1.4, 200)) / m.fy * bw * d;
}

RequiredSteel required_steel(CodeUnits u, const Materials& m, double b, double d, double d_comp,
                             double mu) {
    RequiredSteel r;
    if (mu <= 0) {
        r.et = INFINITY;
        r.phi = 0.9;
        return r;
    }
    // Tension-controlled: φ = 0.90 and the quadratic of Mn = As·fy·(d − a/2).
    const double tension_limit = depth_for_strain(d, m.ety() + kConcreteStrain);
    const FlexureStrength tc = at_neutral_axis(u, m, b, d, tension_limit);
    if (mu <= tc.phi_mn) {
        const double rn = mu / (0.9 * b * d * d);
        const double rho = 0.85 * m.fc / m.fy * (1 - std::sqrt(1 - 2 * rn / (0.85 * m.fc)));
        r.as = rho * b * d;
        const FlexureStrength f = singly_reinforced(u, m, b, d, r.as);
        r.et = f.et;
        r.phi = f.phi;
        return r;
    }
    // In the transition zone down to εt = 0.004, where φ falls as the steel grows.
    const FlexureStrength lowest = at_neutral_axis(u, m, b, d, depth_for_strain(d, 0.004));
    if (mu <= lowest.phi_mn) {
        double lo = tc.c, hi = lowest.c;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (lo + hi);
            (at_neutral_axis(u, m, b, d, mid).phi_mn < mu ? lo : hi) = mid;
        }
        const FlexureStrength f = at_neutral_axis(u, m, b, d, hi);
        r.as = steel_at(u, m, b, f);
        r.et = f.et;
        r.phi = f.phi;
        return r;
    }
    // Compression steel: the concrete and its tension steel stay tension-controlled, the rest
    // of the moment is a couple of compression and tension steel.
    const double fs_comp =
        std::min(m.fy, m.es * kConcreteStrain * (tc.c - d_comp) / tc.c) - 0.85 * m.fc;
    r.phi = 0.9;
    r.et = tc.et;
    const double rest = mu / 0.9 - tc.mn;
    if (fs_comp <= 0 || d_comp >= d) {
        r.possible = false;
        return r;
    }
    r.as = steel_at(u, m, b, tc) + rest / (m.fy * (d - d_comp));
    r.as_compression = rest / (fs_comp * (d - d_comp));
    return r;
}

}  // namespace kaldex::aci318
