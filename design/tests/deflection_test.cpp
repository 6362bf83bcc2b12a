// Service deflections: the cracked inertia by hand and the effective inertia of Table
// 24.2.3.5 on either side of (2/3)·Mcr.
#include "design/aci318/deflection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaldex::aci318 {
namespace {

// 300 × 500 mm, d = 450 mm, As = 1500 mm², f'c = 28 MPa.
ServiceSection beam() {
    return {300, 500, 450, 1500, 28};
}

// n = 200 000/(4700·√28) = 8.042; 150·x² = 12 063·(450 − x) gives x = 154.23 mm and
// Icr = 300·x³/3 + 12 063·(450 − x)² = 1.4221e9 mm⁴.
TEST(Deflection, CrackedInertiaByHand) {
    EXPECT_NEAR(cracked_inertia(CodeUnits::si, beam()) / 1e9, 1.4221, 0.0001);
}

TEST(Deflection, EffectiveInertiaEitherSideOfTwoThirdsMcr) {
    const ServiceSection s = beam();
    const double ig = 300 * std::pow(500.0, 3) / 12, icr = cracked_inertia(CodeUnits::si, s);
    // Mcr = 0.62·√28·Ig/250.
    const double mcr = cracking_moment(CodeUnits::si, s);
    EXPECT_NEAR(mcr, 0.62 * std::sqrt(28.0) * ig / 250, 1e-6);
    EXPECT_DOUBLE_EQ(effective_inertia(CodeUnits::si, s, 0.66 * mcr), ig);
    EXPECT_LT(effective_inertia(CodeUnits::si, s, 0.67 * mcr), ig);
    const double at_mcr = icr / (1 - 4.0 / 9.0 * (1 - icr / ig));
    EXPECT_NEAR(effective_inertia(CodeUnits::si, s, -mcr), at_mcr, 1e-3);
    EXPECT_NEAR(effective_inertia(CodeUnits::si, s, 1e6 * mcr) / icr, 1, 1e-6);
}

TEST(Deflection, LongTermMultiplier) {
    EXPECT_DOUBLE_EQ(long_term_multiplier(2.0, 0), 2.0);
    EXPECT_DOUBLE_EQ(long_term_multiplier(2.0, 0.01), 2.0 / 1.5);
}

}  // namespace
}  // namespace kaldex::aci318
