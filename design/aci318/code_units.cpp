/*
 * Chooses between the SI and the inch-pound constants of a rule and returns MPa or mm either way.
 */
#include "design/aci318/code_units.h"

#include <cmath>

namespace kaldex::aci318 {

double root_fc_stress(CodeUnits u, double k_si, double k_us, double fc) {
    if (u == CodeUnits::si) return k_si * std::sqrt(fc);
    // The root must be taken in psi, then converted back. For 28 MPa, concrete_modulus gives about
    // 25 045 MPa this way against 24 870 by the SI constant.
    return k_us * std::sqrt(fc * kPsiPerMpa) / kPsiPerMpa;
}

double code_length(CodeUnits u, double si_mm, double us_inch) {
    return u == CodeUnits::si ? si_mm : us_inch * kMmPerInch;
}

double code_stress(CodeUnits u, double si_mpa, double us_psi) {
    return u == CodeUnits::si ? si_mpa : us_psi / kPsiPerMpa;
}

double concrete_modulus(CodeUnits u, double fc) {
    return root_fc_stress(u, 4700, 57000, fc);
}

double modulus_of_rupture(CodeUnits u, double fc, double lambda) {
    return root_fc_stress(u, 0.62, 7.5, fc) * lambda;
}

}  // namespace kaldex::aci318
