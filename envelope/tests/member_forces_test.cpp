// Usable combinations, the beam test, internal forces from end actions and station loads, and
// the envelopes, worked by hand on an 8 m beam (stations every metre).
#include "envelope/member_forces.h"

#include <gtest/gtest.h>

#include "envelope/combinations.h"

namespace kaldex::envelope {
namespace {

TEST(UsableCombinations, KeepOnlyThoseOfAnalysedCasesInFileOrder) {
    const CaseFlags flags = {1, 1, 1, 0, 1, 0};
    const std::vector<EnvelopeRecord> table = {
        {1.4f, 1.7f, 0, 0, 0, 0},  // usable
        {0, 0, 0, 0, 0, 0},        // no factor
        {1, 0, 0, 1, 0, 0},        // uses SISM, not analysed
        {0.9f, 0, 1.3f, 0, 0, 0},  // usable
        {0, 0, 0, 0, 0, 1.7f},     // EART only, not analysed
        {0, 0, 0, 0, 1, 0},        // TEMP alone is usable
    };
    const std::vector<Combination> usable = usable_combinations(combinations_of(table), flags);
    ASSERT_EQ(usable.size(), 3u);
    const int numbers[] = {1, 4, 6};  // C1, C4, C6: named after their records
    for (std::size_t i = 0; i < usable.size(); ++i) {
        EXPECT_EQ(usable[i].number, numbers[i]);
        EXPECT_EQ(usable[i].factors, table[static_cast<std::size_t>(numbers[i] - 1)]);
    }
}

TEST(CaseFlags, RoundedToWholeNumbers) {
    EXPECT_EQ(case_flags({1, 0, 0.9f, 0.2f, 2, 0}), (CaseFlags{1, 0, 1, 0, 2, 0}));
}

TEST(BeamTest, ByTheLimitAngle) {
    struct Case {
        float cos_alpha, theta;
        bool beam;
    };
    const Case cases[] = {
        {1, 0, true},                       // both sides round to 1.005
        {-1, 0, false},                     // |r(-1)| = 0.995 < 1.005
        {0.99f, 10, true},                  // r(0.99) = 0.995 >= r(cos 10°) = 0.989
        {0.98f, 10, false}, {0, 90, true},  // a column passes at 90°: r(0) = 0.005 >= 0.004
        {0.71f, 45, true},  {0.70f, 45, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_beam(c.cos_alpha, c.theta), c.beam) << c.cos_alpha << " at " << c.theta;
    }
}

// Station loads of 1000 kg at stations 2..9 (a uniform 1000 kg/m), W(1) = 0.
const float kUniform[10] = {0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 77};

TEST(CaseForces, ShearAndMomentAlongTheMember) {
    // Axial 500 at J, -500 at K; VJ = 4000 kg, MJ = 5000 kg·m (counter-clockwise at J: hogging).
    CaseForces c = case_forces({500, 4000, 5000, -500, 4000, -5000}, kUniform, 8, UnitFactors{});
    EXPECT_EQ(c.shear, (StationValues{4000, 3000, 2000, 1000, 0, -1000, -2000, -3000, -4000}));
    EXPECT_EQ(c.moment, (StationValues{-5000, -1500, 1000, 2500, 3000, 2500, 1000, -1500, -5000}));
    EXPECT_EQ(c.axial_j, -500);
    EXPECT_EQ(c.axial_k, -500);
}

TEST(CaseForces, LoadAtEndJActsBeforeTheFirstStation) {
    const float w[10] = {600, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    CaseForces c = case_forces({0, 1000, 0, 0, 0, 0}, w, 8, UnitFactors{});
    EXPECT_EQ(c.shear[0], 400);
    EXPECT_EQ(c.moment[8], 3200);  // 400 kg over 8 m
}

TEST(CaseForces, EnglishShearsAndMomentsConvertedAxialKept) {
    UnitFactors english{0.3048f, 1.48818f, 0.4536f, 2.54f, 0.0703f, 6.4516f};
    const float none[10] = {};
    CaseForces c = case_forces({100, 1000, 2000, -100, 0, 0}, none, 2.4384f, english);
    EXPECT_FLOAT_EQ(c.shear[0], 453.6f);                      // lb -> kg
    EXPECT_FLOAT_EQ(c.moment[0], -2000 * 0.4536f * 0.3048f);  // lb·ft -> kg·m
    EXPECT_EQ(c.axial_j, -100);
}

TEST(Envelope, LargestAndSmallestOverTheValidCombinations) {
    std::array<CaseForces, kCases> cases{};
    cases[0] = case_forces({500, 4000, 5000, -500, 0, 0}, kUniform, 8, UnitFactors{});  // DEAD
    const float none[10] = {};
    cases[2] = case_forces({-300, -1000, -4000, 300, 0, 0}, none, 8, UnitFactors{});  // WIND
    // 1.5 D, and 0.5 D + 1.5 W.
    Envelope e = envelope(cases, {{1, {1.5f, 0, 0, 0, 0, 0}}, {2, {0.5f, 0, 1.5f, 0, 0, 0}}});
    EXPECT_EQ(e.shear, (StationValues{6000, 4500, 3000, 1500, 1500, 2000, 3000, 4500, 6000}));
    EXPECT_EQ(e.positive, (StationValues{3500, 3750, 3500, 3750, 4500, 3750, 1500, 0, 0}));
    EXPECT_EQ(e.negative, (StationValues{-7500, -2250, 0, 0, 0, -250, -2500, -5250, -8500}));
    EXPECT_EQ(e.axial_j_max, 200);   // 0.5·(-500) + 1.5·300
    EXPECT_EQ(e.axial_j_min, -750);  // 1.5·(-500)
    EXPECT_EQ(e.axial_k_max, 200);
    EXPECT_EQ(e.axial_k_min, -750);
}

TEST(Envelope, NoCombinationLeavesZeros) {
    std::array<CaseForces, kCases> cases{};
    cases[0] = case_forces({500, 4000, 5000, -500, 0, 0}, kUniform, 8, UnitFactors{});
    Envelope e = envelope(cases, {});
    EXPECT_EQ(e.shear, StationValues{});
    EXPECT_EQ(e.negative, StationValues{});
}

TEST(Stations, DistanceFromTheNearerEnd) {
    for (int s = 1; s <= 9; ++s) {
        EXPECT_FLOAT_EQ(distance_from_nearer_end(s, 8), s <= 5 ? s - 1 : 9 - s) << s;
    }
}

}  // namespace
}  // namespace kaldex::envelope
