/*
 * Stiffness of a rectangular section for service deflections: effective_inertia weighs the moment
 * against two thirds of the cracking moment and works out the cracked section only beyond it.
 */
#include "design/aci318/deflection.h"

#include <cmath>

namespace kaldex::aci318 {

namespace {
double gross_inertia(const ServiceSection& s) {
    return s.b * s.h * s.h * s.h / 12;
}
}  // namespace

double cracked_inertia(CodeUnits u, const ServiceSection& s) {
    const double n = s.es / concrete_modulus(u, s.fc);
    const double na = n * s.as;
    // b·x²/2 = n·As·(d − x)
    const double x = (-na + std::sqrt(na * na + 2 * s.b * na * s.d)) / s.b;
    return s.b * x * x * x / 3 + na * (s.d - x) * (s.d - x);
}

double cracking_moment(CodeUnits u, const ServiceSection& s) {
    return modulus_of_rupture(u, s.fc, s.lambda) * gross_inertia(s) / (s.h / 2);
}

double effective_inertia(CodeUnits u, const ServiceSection& s, double ma) {
    const double ig = gross_inertia(s);
    const double mcr = cracking_moment(u, s);
    ma = std::abs(ma);
    // Also takes a zero moment, which the ratio below could not divide by.
    if (ma <= 2.0 / 3.0 * mcr) return ig;
    const double icr = cracked_inertia(u, s);
    const double ratio = 2.0 / 3.0 * mcr / ma;
    // At the threshold ratio is 1 and this gives ig, so the branches meet without a jump.
    return icr / (1 - ratio * ratio * (1 - icr / ig));
}

double long_term_multiplier(double xi, double rho_compression) {
    return xi / (1 + 50 * rho_compression);
}

}  // namespace kaldex::aci318
