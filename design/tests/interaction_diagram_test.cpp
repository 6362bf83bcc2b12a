// Column sections: the interaction diagram's closed-form points worked by hand, and the
// utilisation along a demand's ray.
#include "design/aci318/interaction_diagram.h"

#include <gtest/gtest.h>

#include "design/tests/units.h"

namespace kaldex::aci318 {
namespace {

using namespace testing;

// 400 × 400 mm, f'c = 28 MPa, fy = 420 MPa, three No. 25 (510 mm²) on each face at 60 mm.
ReinforcedSection column() {
    return {400, 400, {{60, 1530}, {340, 1530}}, 28, 420};
}

TEST(InteractionDiagram, PureCompressionAndItsCap) {
    const InteractionDiagram d = interaction_diagram(CodeUnits::si, column());
    // P0 = 0.85·f'c·(Ag − Ast) + fy·Ast = 0.85·28·(160 000 − 3060) + 420·3060.
    EXPECT_NEAR(d.p0, 5020372, 1e-6);
    EXPECT_NEAR(d.phi_pn_max, 0.80 * 0.65 * 5020372, 1e-6);
    for (const DiagramPoint& p : d.points) EXPECT_LE(p.phi_pn, d.phi_pn_max + 1e-6);
    EXPECT_NEAR(strength_on_ray(d, 1e6, 0).phi_pn, d.phi_pn_max, 1e-3);
    EXPECT_NEAR(strength_on_ray(d, -1e5, 0).phi_pn, -0.9 * 420 * 3060, 1e-3);
}

// Pure bending by hand: 0.85·28·400·0.85·c + 1530·600·(c − 60)/c = 1530·420 (the stress block,
// a = 57.1 mm, stops short of the top bars) gives c = 67.22 mm, the top bars at 64.5 MPa, and
// Mn about mid-depth = 543.95·0.17143 + 98.62·0.14 + 642.6·0.14 = 197.02 kN·m.
TEST(InteractionDiagram, PureBendingOfASymmetricSection) {
    const SectionForces f = bending_strength(CodeUnits::si, column());
    EXPECT_NEAR(f.c, 67.22, 0.01);
    EXPECT_NEAR(f.mn / 1e6, 197.02, 0.01);
    EXPECT_DOUBLE_EQ(f.phi, 0.90);
    const RayStrength r = strength_on_ray(interaction_diagram(CodeUnits::si, column()), 0, 100e6);
    EXPECT_NEAR(r.phi_mn / 1e6, 0.9 * 197.02, 0.5);
    EXPECT_NEAR(r.utilisation, 100 / (0.9 * 197.02), 0.005);
}

// The balanced point, εt = fy/Es: c = 600/(600 + 420)·340 = 200 mm, both faces yield,
// Pb = 0.85·28·400·170 + 1530·(420 − 23.8) − 1530·420 = 1582.0 kN and
// Mb = 1618.4·0.115 + 606.2·0.14 + 642.6·0.14 = 360.95 kN·m, with φ = 0.65.
TEST(InteractionDiagram, BalancedPoint) {
    const SectionForces f = section_forces(CodeUnits::si, column(), 200);
    EXPECT_NEAR(f.et, 420.0 / 200000, 1e-12);
    EXPECT_NEAR(f.pn / 1e3, 1581.99, 0.01);
    EXPECT_NEAR(f.mn / 1e6, 360.95, 0.01);
    EXPECT_DOUBLE_EQ(f.phi, 0.65);
    // A demand on the balanced point of the design diagram uses it fully.
    const InteractionDiagram d = interaction_diagram(CodeUnits::si, column());
    EXPECT_NEAR(strength_on_ray(d, 0.65 * f.pn, 0.65 * f.mn).utilisation, 1, 0.003);
    EXPECT_NEAR(strength_on_ray(d, 0.65 * f.pn, -0.65 * f.mn).utilisation, 1, 0.003);
    EXPECT_NEAR(strength_on_ray(d, 0.325 * f.pn, 0.325 * f.mn).utilisation, 0.5, 0.002);
}

TEST(InteractionDiagram, StrengthReductionFollowsTheStrain) {
    const double ety = 420.0 / 200000;
    EXPECT_DOUBLE_EQ(strength_reduction(ety, ety), 0.65);
    EXPECT_DOUBLE_EQ(strength_reduction(ety + 0.003, ety), 0.90);
    EXPECT_NEAR(strength_reduction(ety + 0.0015, ety), 0.775, 1e-12);
    EXPECT_DOUBLE_EQ(strength_reduction(-0.001, ety), 0.65);
}

TEST(InteractionDiagram, SameDiagramInSiAndUsUnits) {
    // 16 × 16 in, 4 ksi, 60 ksi, four #8 per face at 2.5 in: β1 = 0.85 in both systems.
    const double bar = 0.79 * kIn * kIn;
    const ReinforcedSection s{
        16 * kIn, 16 * kIn, {{2.5 * kIn, 4 * bar}, {13.5 * kIn, 4 * bar}}, 4 * kKsi, 60 * kKsi};
    const InteractionDiagram si = interaction_diagram(CodeUnits::si, s);
    const InteractionDiagram us = interaction_diagram(CodeUnits::us, s);
    for (double e : {0.0, 2.0, 8.0, 30.0}) {  // eccentricity, in
        const double pu = 300 * kKip, mu = pu * e * kIn;
        EXPECT_NEAR(
            strength_on_ray(si, pu, mu).utilisation / strength_on_ray(us, pu, mu).utilisation, 1,
            1e-9);
    }
}

}  // namespace
}  // namespace kaldex::aci318
