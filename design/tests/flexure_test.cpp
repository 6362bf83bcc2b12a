// Beams in flexure: the textbook strength of a singly reinforced section, the steel a moment
// requires, minimum steel on either side of its switch, and the same design in SI and US units.
#include "design/aci318/flexure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/aci318/bars.h"
#include "design/aci318/section_strength.h"
#include "design/tests/units.h"

namespace kaldex::aci318 {
namespace {

using namespace testing;

// Wight & MacGregor, Reinforced Concrete: Mechanics and Design (7th ed.), Problem 4-1:
// b = 12 in, d = 21.5 in, As = 3.00 in², f'c = 3.5 ksi, fy = 60 ksi.
TEST(Flexure, WightMacGregorProblem4_1) {
    const Materials m{3.5 * kKsi, 60 * kKsi};
    const FlexureStrength f =
        singly_reinforced(CodeUnits::us, m, 12 * kIn, 21.5 * kIn, 3.00 * kIn * kIn);
    EXPECT_NEAR(f.a / kIn, 5.04, 0.005);
    EXPECT_NEAR(f.c / kIn, 5.93, 0.005);
    EXPECT_NEAR(f.et, 0.00787, 0.000005);
    EXPECT_DOUBLE_EQ(f.phi, 0.90);
    EXPECT_NEAR(f.phi_mn / kKipFt, 256, 0.5);
    // The same section by strain compatibility.
    ReinforcedSection s{12 * kIn, 24 * kIn, {{21.5 * kIn, 3.00 * kIn * kIn}}, m.fc, m.fy};
    const SectionForces g = bending_strength(CodeUnits::us, s);
    EXPECT_NEAR(g.c / kIn, 5.93, 0.005);
    EXPECT_NEAR(g.phi * g.mn / kKipFt, 256, 0.5);
}

TEST(Flexure, Beta1ByTable22_2_2_4_3) {
    struct Case {
        CodeUnits u;
        double fc, beta1;
    };
    for (const Case& c : {Case{CodeUnits::si, 21, 0.85}, Case{CodeUnits::si, 28, 0.85},
                          Case{CodeUnits::si, 35, 0.80}, Case{CodeUnits::si, 55, 0.65},
                          Case{CodeUnits::si, 70, 0.65}, Case{CodeUnits::us, 5 * kKsi, 0.80},
                          Case{CodeUnits::us, 8 * kKsi, 0.65}})
        EXPECT_NEAR(beta1(c.u, c.fc), c.beta1, 1e-9) << c.fc;
}

TEST(Flexure, RequiredSteelGivesTheMomentBack) {
    const Materials m{28, 420};
    const double b = 300, d = 540;
    // Tension-controlled, in the transition zone (εt between 0.004 and 0.005) and beyond the
    // reach of tension steel alone.
    for (double mu_knm : {150.0, 450.0, 560.0}) {
        const double mu = mu_knm * 1e6;
        const RequiredSteel r = required_steel(CodeUnits::si, m, b, d, 60, mu);
        ASSERT_TRUE(r.possible);
        ASSERT_GE(r.et, 0.004 - 1e-9) << mu_knm;
        ReinforcedSection s{b, 600, {{d, r.as}, {60, r.as_compression}}, m.fc, m.fy};
        const SectionForces f = bending_strength(CodeUnits::si, s);
        EXPECT_NEAR(f.phi * f.mn / mu, 1, 0.01) << mu_knm;
    }
    EXPECT_EQ(required_steel(CodeUnits::si, m, b, d, 60, 150e6).as_compression, 0);
    EXPECT_GT(required_steel(CodeUnits::si, m, b, d, 60, 560e6).as_compression, 0);
}

// As,min = max(0.25·√f'c, 1.4)/fy·bw·d in SI: the √f'c term takes over above 31.36 MPa.
TEST(Flexure, MinimumSteelEitherSideOfItsSwitch) {
    const double bw = 300, d = 500;
    EXPECT_NEAR(minimum_steel(CodeUnits::si, {28, 420}, bw, d), 1.4 / 420 * bw * d, 1e-9);
    EXPECT_NEAR(minimum_steel(CodeUnits::si, {40, 420}, bw, d),
                0.25 * std::sqrt(40.0) / 420 * bw * d, 1e-9);
    // US: 3·√f'c against 200 psi, switching at 4444 psi.
    const Materials low{4 * kKsi, 60 * kKsi}, high{5 * kKsi, 60 * kKsi};
    EXPECT_NEAR(minimum_steel(CodeUnits::us, low, 12 * kIn, 20 * kIn) / (kIn * kIn),
                200.0 / 60000 * 240, 1e-9);
    EXPECT_NEAR(minimum_steel(CodeUnits::us, high, 12 * kIn, 20 * kIn) / (kIn * kIn),
                3 * std::sqrt(5000.0) / 60000 * 240, 1e-9);
}

// 25.2.1: 300 mm wide, 40 mm clear cover, No. 10 stirrups (9.525 mm) leave 200.95 mm; No. 19
// bars need the larger of 25 mm, db = 19.05 mm and 4/3 of a 19 mm aggregate (25.33 mm) between
// them: five bars leave 26.4 mm, six 17.3 mm.
TEST(Flexure, BarsFitTheWidthEitherSideOfTheClearSpacing) {
    const Bar bar = *find_bar("19"), stirrup = *find_bar("10");
    const double least = least_beam_spacing(CodeUnits::si, bar, 19);
    EXPECT_NEAR(least, 4.0 / 3.0 * 19, 1e-12);
    EXPECT_NEAR(clear_spacing(300, 40, stirrup.diameter, bar, 5),
                (300 - 80 - 2 * 9.525 - 5 * 19.05) / 4, 1e-9);
    EXPECT_GE(clear_spacing(300, 40, stirrup.diameter, bar, 5), least);
    EXPECT_LT(clear_spacing(300, 40, stirrup.diameter, bar, 6), least);
    // Columns (25.2.3): 40 mm (1.5 in) at least.
    EXPECT_DOUBLE_EQ(least_column_spacing(CodeUnits::si, bar, 19), 40);
    EXPECT_DOUBLE_EQ(least_column_spacing(CodeUnits::us, bar, 19), 1.5 * kIn);
    // The same bar by both names.
    EXPECT_EQ(same_bar_in(CodeUnits::us, bar).name, "#6");
    EXPECT_DOUBLE_EQ(find_bar("#6")->area, bar.area);
    EXPECT_FALSE(find_bar("#12"));
    EXPECT_EQ(bars_for_area(bar, 3 * bar.area, 2), 3);
    EXPECT_EQ(bars_for_area(bar, 3.01 * bar.area, 2), 4);
}

TEST(Flexure, SameDesignInSiAndUsUnits) {
    const Materials m{4 * kKsi, 60 * kKsi};  // 27.6 MPa, below both β1 limits
    const double b = 12 * kIn, d = 21.5 * kIn, mu = 200 * kKipFt;
    const RequiredSteel si = required_steel(CodeUnits::si, m, b, d, 2.5 * kIn, mu);
    const RequiredSteel us = required_steel(CodeUnits::us, m, b, d, 2.5 * kIn, mu);
    EXPECT_NEAR(si.as / us.as, 1, 1e-9);
    // The floors of the two minimum-steel formulas, 1.4 MPa and 200 psi (1.38 MPa), differ by
    // 1.5 %.
    EXPECT_NEAR(minimum_steel(CodeUnits::si, m, b, d) / minimum_steel(CodeUnits::us, m, b, d), 1,
                0.02);
}

}  // namespace
}  // namespace kaldex::aci318
