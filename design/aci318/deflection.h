#pragma once
// Service deflections of beams (24.2): the cracked and effective moments of inertia of a
// rectangular section and the long-term multiplier. Newtons and millimetres.
#include "design/aci318/code_units.h"

namespace kaldex::aci318 {

struct ServiceSection {
    double b = 0, h = 0, d = 0;  // mm
    double as = 0;               // tension steel, mm²
    double fc = 0, lambda = 1;   // MPa
    double es = kSteelModulus;
};

// Icr of the cracked transformed section (tension steel at n = Es/Ec; concrete above the
// neutral axis only).
double cracked_inertia(CodeUnits u, const ServiceSection& s);
// Mcr = fr·Ig/yt (24.2.3.5(b)).
double cracking_moment(CodeUnits u, const ServiceSection& s);
// Ie of Table 24.2.3.5 for the service moment Ma (its size): Ig up to (2/3)·Mcr, beyond it
// Icr / (1 − ((2/3)·Mcr/Ma)²·(1 − Icr/Ig)).
double effective_inertia(CodeUnits u, const ServiceSection& s, double ma);

// λΔ = ξ/(1 + 50·ρ') of 24.2.4.1.1, ξ by the duration of the load (2.0 for five years or more).
double long_term_multiplier(double xi, double rho_compression);

}  // namespace kaldex::aci318
