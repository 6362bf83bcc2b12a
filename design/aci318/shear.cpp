/*
 * Shear design at one station: the demand against a threshold decides whether stirrups are needed,
 * that choice picks the formula for the concrete's share, and what the concrete leaves over sets
 * the stirrup spacing.
 */
#include "design/aci318/shear.h"

#include <algorithm>
#include <cmath>

namespace kaldex::aci318 {

namespace {

double per_bwd(const ShearSection& s) {
    return s.bw * s.d;
}

// λs of 22.5.5.1.3: √(2/(1 + 0.004·d)) with d in mm, √(2/(1 + d/10)) with d in inches; at most 1.
double size_effect(CodeUnits u, double d) {
    // In SI, d = 750 mm gives 3, so the factor is √(2/4), about 0.71; up to d = 250 mm it stays at
    // 1.
    const double depth = u == CodeUnits::si ? 0.004 * d : d / kMmPerInch / 10;
    return std::min(1.0, std::sqrt(2 / (1 + depth)));
}

}  // namespace

double concrete_shear(CodeUnits u, const ShearSection& s, double nu, bool with_minimum_stirrups) {
    // Only compression is capped; tension makes this term negative and can bring the stress down
    // to the zero floor below.
    const double axial = std::min(nu / (6 * s.ag), 0.05 * s.fc);
    double stress = 0;
    if (with_minimum_stirrups) {
        stress = s.lambda * root_fc_stress(u, 0.17, 2, s.fc) + axial;
    } else {
        stress =
            size_effect(u, s.d) * s.lambda * std::cbrt(s.rho_w) * root_fc_stress(u, 0.66, 8, s.fc) +
            axial;
    }
    const double cap = s.lambda * root_fc_stress(u, 0.42, 5, s.fc);
    return std::clamp(stress, 0.0, cap) * per_bwd(s);
}

double spacing_for_minimum_stirrups(CodeUnits u, const ShearSection& s) {
    const double per_spacing =
        std::max(root_fc_stress(u, 0.062, 0.75, s.fc), code_stress(u, 0.35, 50)) * s.bw / s.fyt;
    return s.av / per_spacing;
}

ShearDesign design_shear(CodeUnits u, const ShearSection& s, double vu, double nu) {
    ShearDesign r;
    vu = std::abs(vu);
    const double threshold = kShearPhi * s.lambda * root_fc_stress(u, 0.083, 1, s.fc) * per_bwd(s);
    r.stirrups_needed = vu > threshold;
    const double vc = concrete_shear(u, s, nu, r.stirrups_needed);
    r.phi_vc = kShearPhi * vc;
    r.vs = std::max(0.0, vu / kShearPhi - vc);
    if (r.vs > root_fc_stress(u, 0.66, 8, s.fc) * per_bwd(s))
        r.status = ShearStatus::section_too_small;
    r.spacing_limit = std::min(s.d / 2, code_length(u, 600, 24));
    // With d = 500 mm the limit of 250 mm becomes 125 mm.
    if (r.vs > root_fc_stress(u, 0.33, 4, s.fc) * per_bwd(s)) r.spacing_limit /= 2;
    r.spacing = r.spacing_limit;
    if (r.stirrups_needed) {
        r.spacing = std::min(r.spacing, spacing_for_minimum_stirrups(u, s));
        // The concrete alone may carry a demand above the threshold; vs is then 0 and cannot be a
        // divisor.
        if (r.vs > 0) r.spacing = std::min(r.spacing, s.av * s.fyt * s.d / r.vs);
    }
    return r;
}

}  // namespace kaldex::aci318
