// Beams in shear: Vc of Table 22.5.5.1 by hand, and each limit of the stirrup design by a case
// on either side of it.
#include "design/aci318/shear.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/tests/units.h"

namespace kaldex::aci318 {
namespace {

using namespace testing;

// bw = 300 mm, d = 500 mm, f'c = 25 MPa (√f'c = 5), fyt = 420 MPa, two legs of No. 10.
ShearSection si_section() {
    return {300, 500, 300 * 560, 25, 1, 420, 2 * 71, 0.01};
}

double bwd_root(const ShearSection& s, double k) {
    return k * std::sqrt(s.fc) * s.bw * s.d;
}

TEST(Shear, ConcreteShareByTable22_5_5_1) {
    const ShearSection s = si_section();
    // (a): 0.17·λ·√f'c·bw·d = 127.5 kN.
    EXPECT_NEAR(concrete_shear(CodeUnits::si, s, 0, true), 127500, 1e-6);
    // (c): 0.66·λs·λ·ρw^(1/3)·√f'c·bw·d with λs = √(2/(1 + 0.004·500)) = 0.8165.
    EXPECT_NEAR(concrete_shear(CodeUnits::si, s, 0, false),
                0.66 * std::sqrt(2.0 / 3.0) * std::cbrt(0.01) * 5 * 150000, 1e-6);
    // The axial term Nu/(6·Ag): compression adds, tension takes away down to zero, and it is
    // capped at 0.05·f'c.
    EXPECT_NEAR(concrete_shear(CodeUnits::si, s, 600000, true),
                127500 + 600000.0 / 6 / s.ag * 150000, 1e-6);
    EXPECT_NEAR(concrete_shear(CodeUnits::si, s, 1e8, true), (0.85 + 1.25) * 150000, 1e-6);
    EXPECT_EQ(concrete_shear(CodeUnits::si, s, -1e8, true), 0);
    // US: 2·√f'c·bw·d for f'c = 4000 psi, bw = 12 in, d = 20 in is 30.36 kips.
    ShearSection us{12 * kIn, 20 * kIn,  12 * 22 * kIn * kIn, 4 * kKsi,
                    1,        60 * kKsi, 0.22 * kIn * kIn,    0.01};
    EXPECT_NEAR(concrete_shear(CodeUnits::us, us, 0, true) / kKip,
                2 * std::sqrt(4000.0) * 240 / 1000, 1e-9);
}

TEST(Shear, StirrupsFromThresholdOn) {
    const ShearSection s = si_section();
    const double threshold = 0.75 * 0.083 * 5 * 150000;  // φ·0.083·λ·√f'c·bw·d
    EXPECT_FALSE(design_shear(CodeUnits::si, s, threshold * 0.99, 0).stirrups_needed);
    const ShearDesign above = design_shear(CodeUnits::si, s, threshold * 1.01, 0);
    EXPECT_TRUE(above.stirrups_needed);
    // Av,min of 0.35·bw/fyt per unit spacing (above 0.062·√f'c·bw/fyt at 25 MPa): 568 mm,
    // beyond d/2.
    EXPECT_NEAR(spacing_for_minimum_stirrups(CodeUnits::si, s), 142 * 420 / (0.35 * 300), 1e-9);
    EXPECT_DOUBLE_EQ(above.spacing, 250);
}

TEST(Shear, SpacingFromStrengthAndItsLimits) {
    const ShearSection s = si_section();
    const double vc = 127500;
    // Vs = 200 kN: s = Av·fyt·d/Vs = 149.1 mm.
    ShearDesign r = design_shear(CodeUnits::si, s, 0.75 * (vc + 200000), 0);
    EXPECT_NEAR(r.spacing, 142.0 * 420 * 500 / 200000, 1e-6);
    EXPECT_DOUBLE_EQ(r.spacing_limit, 250);
    // The limit halves beyond Vs = 0.33·√f'c·bw·d = 247.5 kN.
    const double halving = bwd_root(s, 0.33);
    EXPECT_DOUBLE_EQ(design_shear(CodeUnits::si, s, 0.75 * (vc + halving * 0.99), 0).spacing_limit,
                     250);
    EXPECT_DOUBLE_EQ(design_shear(CodeUnits::si, s, 0.75 * (vc + halving * 1.01), 0).spacing_limit,
                     125);
    // 600 mm (24 in) governs over d/2 in a deep beam.
    ShearSection deep = s;
    deep.d = 1400;
    EXPECT_DOUBLE_EQ(design_shear(CodeUnits::si, deep, 1e5, 0).spacing_limit, 600);
    EXPECT_DOUBLE_EQ(design_shear(CodeUnits::us, deep, 1e5, 0).spacing_limit, 24 * kIn);
}

TEST(Shear, SectionTooSmallBeyondVsMax) {
    const ShearSection s = si_section();
    const double vc = 127500, vs_max = bwd_root(s, 0.66);
    EXPECT_EQ(design_shear(CodeUnits::si, s, 0.75 * (vc + vs_max * 0.99), 0).status,
              ShearStatus::ok);
    EXPECT_EQ(design_shear(CodeUnits::si, s, 0.75 * (vc + vs_max * 1.01), 0).status,
              ShearStatus::section_too_small);
    // The sign of the shear does not matter.
    EXPECT_EQ(design_shear(CodeUnits::si, s, -0.75 * (vc + vs_max * 1.01), 0).status,
              ShearStatus::section_too_small);
}

TEST(Shear, SameDesignInSiAndUsUnits) {
    const ShearSection s = si_section();
    const ShearDesign si = design_shear(CodeUnits::si, s, 300000, 0);
    const ShearDesign us = design_shear(CodeUnits::us, s, 300000, 0);
    // 0.17·√f'c MPa and 2·√f'c psi (0.166·√f'c MPa) differ by 2.4 %.
    EXPECT_NEAR(si.phi_vc / us.phi_vc, 0.17 / (2 * std::sqrt(kPsiPerMpa) / kPsiPerMpa), 1e-9);
    EXPECT_NEAR(si.spacing / us.spacing, 1, 0.03);
}

}  // namespace
}  // namespace kaldex::aci318
