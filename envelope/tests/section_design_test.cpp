// Section design by hand: f'c = 210 and fy = 4200 kg/cm², a 30 x 60 cm beam with d' = 5 cm
// (d = 55 cm) unless said otherwise. Mu,max = b·d²·R·f'c = 4 442 445 kg·cm for it.
#include "envelope/section_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "envelope/stirrups.h"

namespace kaldex::envelope {
namespace {

const DesignMaterial kPlain{210, 4200, 5, 0};
const DesignMaterial kSeismic{210, 4200, 5, 1};
const SectionSize kBeam{30, 55};

TEST(DesignConstants, Beta1ForNormalAndStrongConcrete) {
    EXPECT_FLOAT_EQ(beta1(210), 0.85f);
    EXPECT_FLOAT_EQ(beta1(280), 0.85f);
    EXPECT_NEAR(beta1(350), 0.8001f, 1e-6);
}

TEST(DesignConstants, SteelRatioLimitHalvedUnderSeismicLoads) {
    // rho max = k·5100·0.85·210 / (4200·10200); q = 1 - 0.588·rho·fy/f'c; R = 0.9·rho·fy·q/f'c.
    DesignConstants plain = design_constants(kPlain);
    EXPECT_NEAR(plain.rho_max, 0.0159375, 1e-7);
    EXPECT_NEAR(plain.q, 0.812575, 1e-6);
    EXPECT_NEAR(plain.r, 0.2331075, 1e-6);
    EXPECT_NEAR(plain.kb, 2.645238e-4, 1e-9);
    DesignConstants seismic = design_constants(kSeismic);
    EXPECT_NEAR(seismic.rho_max, 0.010625, 1e-7);
    EXPECT_NEAR(seismic.q, 0.87505, 1e-6);
    EXPECT_NEAR(seismic.r, 0.1673533, 1e-6);
}

struct FlexureCase {
    const char* what;
    float mu;  // kg·cm
    float cover;
    float tension, compression;
};

class Flexure : public ::testing::TestWithParam<FlexureCase> {};

TEST_P(Flexure, SteelForOneMoment) {
    const FlexureCase& c = GetParam();
    DesignMaterial m = kPlain;
    m.cover = c.cover;
    MomentSteel s = moment_steel(c.mu, kBeam, m, design_constants(m));
    EXPECT_NEAR(s.tension, c.tension, 1e-3 * c.tension) << c.what;
    EXPECT_NEAR(s.compression, c.compression, 1e-3 * std::max(c.compression, 1.0f)) << c.what;
    EXPECT_TRUE(s.compression_known);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, Flexure,
    ::testing::Values(
        // Below Mu,max: a = 10, 5.185, 4.947, 4.935, 4.935 -> At = 6.294.
        FlexureCase{"below the limit", 1250000, 5, 6.2943f, 0},
        // Above: At1 = Mu,max·kq = 26.294, Ac = (Mu - Mu,max)·kb/(d - d') = 2.950;
        // c/d = 0.44096, f's = 4763 >= fy: no correction.
        FlexureCase{"above the limit, compression steel yields", 5000000, 5, 29.2440f, 2.9497f},
        // d' = 10: f's = 3526 < fy, Ac = 3.2774·4200/3526 = 3.904; At keeps 26.294 + 3.277.
        FlexureCase{"above the limit, compression steel below yield", 5000000, 10, 29.5717f,
                    3.9039f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Flexure, CompressionSteelInTensionCannotBeGiven) {
    // d = 20, d' = 9: d'/d = 0.45 above c/d = 0.441, so f's = -123 kg/cm².
    DesignMaterial m = kPlain;
    m.cover = 9;
    MomentSteel s = moment_steel(2000000, {30, 20}, m, design_constants(m));
    EXPECT_FALSE(s.compression_known);
    EXPECT_NEAR(s.tension, 43.5305f, 0.01);
}

TEST(StationSteel, EachSideTakesTheLargerOfBothMoments) {
    // Mpos = 60000 kg·m needs At = 34.534 and Ac = 8.240; Mneg = -5000 kg·m needs At = 2.448.
    // Bottom: max(34.534, 0); top: max(8.240, 2.448).
    StationSteel st = station_steel(60000, -5000, 10000, kBeam, kPlain, design_constants(kPlain));
    EXPECT_NEAR(st.bottom.area, 34.5345f, 0.01);
    EXPECT_NEAR(st.top.area, 8.2402f, 0.01);
    EXPECT_TRUE(st.top.known && st.bottom.known);
    EXPECT_FLOAT_EQ(st.minimum, 5.5f);      // 14·b·d/fy
    EXPECT_NEAR(st.stress, 6.0606f, 1e-4);  // Vmax/(b·d)
    // The same moments with the signs swapped give the mirror image.
    StationSteel swapped =
        station_steel(5000, -60000, 10000, kBeam, kPlain, design_constants(kPlain));
    EXPECT_NEAR(swapped.top.area, 34.5345f, 0.01);
    EXPECT_NEAR(swapped.bottom.area, 8.2402f, 0.01);
}

TEST(StationSteel, UnknownCompressionSteelMarksItsSideOnly) {
    DesignMaterial m = kPlain;
    m.cover = 9;
    StationSteel st = station_steel(20000, -1000, 0, {30, 20}, m, design_constants(m));
    EXPECT_FALSE(st.top.known);
    EXPECT_TRUE(st.bottom.known);
    EXPECT_FLOAT_EQ(st.largest_known(), st.bottom.area);
}

TEST(DesignFault, DegenerateDataAreNamed) {
    EXPECT_EQ(design_fault(kPlain, kBeam), std::nullopt);
    EXPECT_EQ(design_fault({210, 0, 5, 0}, kBeam), "fy <= 0");
    EXPECT_EQ(design_fault({0, 4200, 5, 0}, kBeam), "f'c <= 0");
    EXPECT_EQ(design_fault(kPlain, {0, 55}), "B <= 0");
    EXPECT_EQ(design_fault(kPlain, {30, 0}), "d <= 0");
}

struct StirrupCase {
    const char* what;
    float shear, position, largest_steel;
    int seismic_flag;
    const char* bar3;
    const char* bar4;
};

class Stirrups : public ::testing::TestWithParam<StirrupCase> {};

// Vcb = sqrt(210)·30·55 = 23911 kg, Vc = 12673 kg, Vn = 1.176471·Vmax. Member of 8 m; the
// seismic end zones reach 4·55/100 = 2.2 m from either end.
TEST_P(Stirrups, BarsThreeAndFour) {
    const StirrupCase& c = GetParam();
    DesignMaterial m = kPlain;
    m.seismic_flag = c.seismic_flag;
    StirrupTexts t = stirrups({c.shear, c.position, 8, c.largest_steel}, kBeam, m, 1);
    EXPECT_EQ(t.bar3, c.bar3) << c.what;
    EXPECT_EQ(t.bar4, c.bar4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, Stirrups,
    ::testing::Values(
        StirrupCase{"0.5·Vc >= Vn: not required", 5000, 4, 10, 0, " N.R ", " N.R "},
        // Seismic: always designed; Vs <= 0 counts as 0.01, spacing d/2 = 27.5, at most 30.
        StirrupCase{"seismic, mid-span", 5000, 4, 10, 1, " 2@27", " 2@27"},
        // End zone: d/4 = 13.75 governs.
        StirrupCase{"seismic, at end J", 5000, 0, 10, 1, " 2@13", " 2@13"},
        StirrupCase{"seismic, at end K", 5000, 8, 10, 1, " 2@13", " 2@13"},
        // As* = 100: two-leg # 3 spacing 2·55·4.753333/100 = 5.23 -> three legs 7.84 -> four
        // legs 10.46; # 4 keeps two legs at 9.29.
        StirrupCase{"more legs for bar # 3", 5000, 0, 100, 1, " 4@10", "  2@9"},
        // As* = 300: # 3 would need nine legs; # 4 takes six at 9.29.
        StirrupCase{"bar # 3 insufficient alone", 5000, 0, 300, 1, "INSUF", "  6@9"},
        StirrupCase{"bar # 4 insufficient", 5000, 0, 500, 1, "INSUF", "INSUF"},
        // Vs = 49680 just under 2.1·Vcb = 50213, above 1.1·Vcb: d/4; # 3 two-leg 6.63 ->
        // three legs 9.95; # 4 at 11.78.
        StirrupCase{"just under 2.1·Vcb", 53000, 4, 10, 0, "  3@9", " 2@11"},
        StirrupCase{"at or above 2.1·Vcb", 54000, 4, 10, 0, "INSUF", "INSUF"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Stirrups, SpacingCappedAtSixtyAndShownInInches) {
    // d = 200: d/2 = 100; # 4 by 2·fy·0.362/b = 101.4 -> 100 -> at most 60 (ks = 1);
    // # 3 by 2·fy·0.2037143/b = 57.04.
    StirrupTexts deep = stirrups({25000, 4, 8, 10}, {30, 200}, kPlain, 1);
    EXPECT_EQ(deep.bar3, " 2@57");
    EXPECT_EQ(deep.bar4, " 2@60");
    // 27.5 cm is 10.8 in.
    StirrupTexts inches = stirrups({5000, 4, 8, 10}, kBeam, kSeismic, 2.54f);
    EXPECT_EQ(inches.bar3, " 2@10");
    EXPECT_EQ(inches.bar4, " 2@10");
}

}  // namespace
}  // namespace kaldex::envelope
