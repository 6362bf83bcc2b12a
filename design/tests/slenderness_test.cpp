// Slender columns of a non-sway frame: the moment magnifier by hand, its curvature factor, the
// minimum moment and the limit of slenderness on either side.
#include "design/aci318/slenderness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kaldex::aci318 {
namespace {

// 400 × 400 mm, Ec = 4700·√28 MPa, lu = 6 m: k·lu/r = 6000/120 = 50.
MagnifierInput slender() {
    return {1.5e6, 6000, 400, 400, 4700 * std::sqrt(28.0), 0.5};
}

TEST(Slenderness, MagnifierByHand) {
    const MagnifierInput in = slender();
    // Single curvature, equal end moments (the same sign at both ends in member axes).
    const Magnification m = non_sway_magnifier(CodeUnits::si, in, {100e6, 100e6});
    const double ei = 0.4 * in.ec * std::pow(400.0, 4) / 12 / 1.5;
    const double pc = std::numbers::pi * std::numbers::pi * ei / (6000.0 * 6000.0);
    EXPECT_NEAR(m.slenderness, 50, 1e-9);
    EXPECT_TRUE(m.slender);
    EXPECT_DOUBLE_EQ(m.cm, 1.0);
    EXPECT_NEAR(m.pc, pc, 1e-6);
    EXPECT_NEAR(m.delta, 1 / (1 - 1.5e6 / (0.75 * pc)), 1e-12);
    EXPECT_NEAR(m.mc, m.delta * 100e6, 1e-3);
}

TEST(Slenderness, CurvatureAndMinimumMoment) {
    const MagnifierInput in = slender();
    // Double curvature: M1/M2 = +1, Cm = 0.2 and δ stays at 1.
    const Magnification dbl = non_sway_magnifier(CodeUnits::si, in, {100e6, -100e6});
    EXPECT_NEAR(end_moment_ratio({100e6, -100e6}), 1, 1e-12);
    EXPECT_NEAR(dbl.cm, 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(dbl.delta, 1);
    // Transverse loads between the ends: Cm = 1.0 whatever the end moments.
    EXPECT_DOUBLE_EQ(non_sway_magnifier(CodeUnits::si, in, {100e6, -100e6, true}).cm, 1.0);
    // Tiny end moments: M2,min = Pu·(15 + 0.03·h) = 1.5 MN · 27 mm governs, with Cm = 1.
    const Magnification small = non_sway_magnifier(CodeUnits::si, in, {1e6, -1e6});
    EXPECT_NEAR(small.m2_min, 1.5e6 * 27, 1e-6);
    EXPECT_NEAR(small.mc, small.delta * 1.5e6 * 27, 1e-3);
    // US: Pu·(0.6 in + 0.03·h).
    EXPECT_NEAR(non_sway_magnifier(CodeUnits::us, in, {1e6, -1e6}).m2_min,
                1.5e6 * (0.6 * kMmPerInch + 12), 1e-6);
}

TEST(Slenderness, LimitOfSlendernessEitherSide) {
    MagnifierInput in = slender();
    // Double curvature with M1/M2 = 0.5: 34 + 6 = 40; lu/r of 39 is short, 41 slender.
    const ColumnMoments ends{100e6, -50e6};
    in.length = 39 * 120;
    EXPECT_FALSE(non_sway_magnifier(CodeUnits::si, in, ends).slender);
    EXPECT_DOUBLE_EQ(non_sway_magnifier(CodeUnits::si, in, ends).mc, 100e6);
    in.length = 41 * 120;
    EXPECT_TRUE(non_sway_magnifier(CodeUnits::si, in, ends).slender);
    // Single curvature, M1/M2 = -1: the limit is 22.
    EXPECT_NEAR(non_sway_magnifier(CodeUnits::si, in, {100e6, 100e6}).slenderness_limit, 22, 1e-12);
}

TEST(Slenderness, BeyondCriticalLoadIsUnstable) {
    MagnifierInput in = slender();
    in.pu = 1e8;
    EXPECT_TRUE(non_sway_magnifier(CodeUnits::si, in, {100e6, 100e6}).unstable);
}

TEST(Slenderness, StabilityIndexFromDrifts) {
    // A second-order drift 1/(1 − Q) times the first-order one.
    EXPECT_NEAR(stability_index_from_drifts(1.0, 1 / (1 - 0.04)), 0.04, 1e-12);
    EXPECT_NEAR(stability_index_from_drifts(1.0, 1 / (1 - 0.08)), 0.08, 1e-12);
}

}  // namespace
}  // namespace kaldex::aci318
