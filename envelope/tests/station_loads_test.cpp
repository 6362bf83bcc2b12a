// Lumping of member loads into station loads: hand-worked members of length 8 m (stretches of
// 1 m, stations at 0, 0.5, 1.5, ..., 7.5, 8) unless said otherwise.
#include "envelope/station_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "envelope/load_integration.h"

namespace kaldex::envelope {
namespace {

constexpr float kTol = 1e-3f;

void expect_loads(const StationLoads& got, const StationLoads& want) {
    for (int k = 0; k < kStations; ++k) {
        EXPECT_NEAR(got[k], want[k], kTol * std::max(1.0f, std::fabs(want[k])))
            << "station " << k + 1;
    }
}

MetricLoads uniform(float w, float a, float b) {
    return {{{w, w, a, b}}, {}};
}
MetricLoads point(float x, float p) {
    return {{}, {{x, p}}};
}

TEST(StationPositions, EndsAndStretchMiddles) {
    expect_loads(station_positions(8), {0, 0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8});
}

TEST(Lumping, FullUniformLoadGivesAnEighthToEveryInnerStation) {
    expect_loads(lump_loads(uniform(100, 0, 8), 8, 1),
                 {0, 100, 100, 100, 100, 100, 100, 100, 100, 0});
}

struct PointCase {
    const char* what;
    float x;
    StationLoads want;
};

class PointLoads : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointLoads, GoToTheirStretchByTheLeverRule) {
    expect_loads(lump_loads(point(GetParam().x, 80), 8, 1), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointLoads,
    ::testing::Values(PointCase{"at the working start", 0, {80, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      PointCase{"at a stretch middle", 1.5f, {0, 0, 80, 0, 0, 0, 0, 0, 0, 0}},
                      PointCase{"at the boundary L/8: stretch 3 begins there",
                                1,
                                {0, 40, 40, 0, 0, 0, 0, 0, 0, 0}},
                      PointCase{"before a middle", 2.25f, {0, 0, 20, 60, 0, 0, 0, 0, 0, 0}},
                      PointCase{"after a middle", 2.75f, {0, 0, 0, 60, 20, 0, 0, 0, 0, 0}},
                      PointCase{"in the last stretch", 7.75f, {0, 0, 0, 0, 0, 0, 0, 0, 40, 40}},
                      PointCase{"at the far end", 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 80}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Lumping, PartialTrapezoidLoadsOnlyTheStretchesItOverlaps) {
    // 100 kg/m at 1.5 m rising to 300 kg/m at 3.5 m: parts in stretches 3, 4 and 5, worked by
    // hand with the overlap's own trapezoid and centroid. Total 400 kg.
    MetricLoads w{{{100, 300, 1.5f, 3.5f}}, {}};
    StationLoads q = lump_loads(w, 8, 1);
    expect_loads(q, {0, 0, 45.8333f, 241.6667f, 112.5f, 0, 0, 0, 0, 0});
    EXPECT_NEAR(std::accumulate(q.begin(), q.end(), 0.0f), 400, kTol);
}

TEST(Lumping, LoadEndingAtABoundaryAddsNothingBeyondIt) {
    // A triangle 2000 -> 0 over 0..2.5 m on a 4 m member: the overlap [2.5, 2.5] of stretch 7 has
    // no resultant (and no centroid) and must add nothing.
    MetricLoads w{{{2000, 0, 0, 2.5f}}, {}};
    StationLoads q = lump_loads(w, 4, 1);
    expect_loads(q, {33.3333f, 883.3333f, 700, 500, 300, 83.3333f, 0, 0, 0, 0});
}

TEST(Lumping, InclinedMemberTakesTheTransverseShareAlongTheMember) {
    // Member (0,0)-(6,8), L = 10, ca = 0.6: positions are horizontal, so 0..6 m covers the whole
    // member; the transverse intensity is W·ca² = 36 kg/m, 45 kg per 1.25 m stretch. A point load
    // of 100 kg at x0 = 3 m lies at 5 m along the member, the boundary of stretches 5 and 6.
    MetricLoads w{{{100, 100, 0, 6}}, {{3, 100}}};
    expect_loads(lump_loads(w, 10, 0.6f), {0, 45, 45, 45, 75, 75, 45, 45, 45, 0});
}

TEST(Lumping, PointAtTheEndOfARoundedProjectionStaysOnTheMember) {
    // Member (0,0)-(0.1,1.5) as the geometry file stores it: L = 1.50333, and the load programs
    // allow a point at the projected length round3(L·c) = 0.1. Divided by ca it comes out just
    // past L, and it must still reach station 10.
    IntegrationFrame frame{{{1, 2, 1.50333f}}, {{0, 0}, {0.1f, 1.5f}}};
    LoadGroupRecord r;
    r.members = {1};
    r.points = {{0.1f, 1000}};
    std::vector<StationLoads> s(1, StationLoads{});
    lump_record(frame, r, UnitFactors{}, s);
    const float ca = 0.1f / 1.50333f;
    EXPECT_NEAR(s[0][9], 1000 * ca, 1e-3);
    EXPECT_NEAR(std::accumulate(s[0].begin(), s[0].end(), 0.0f), 1000 * ca, 1e-3);
}

TEST(Lumping, ZeroCosineInTheRecordsDirectionIsSkipped) {
    // A horizontal member entered right to left counts as inclined, so its loads come in a pair of
    // records; the horizontal-load record has a projection of length 0 and may hold a point at 0.
    IntegrationFrame frame{{{1, 2, 5}}, {{5, 0}, {0, 0}}};
    LoadGroupRecord vertical, horizontal;
    vertical.members = horizontal.members = {1};
    vertical.distributed = {{100, 100, 0, 5}};
    horizontal.vertical_flag = 0;
    horizontal.horizontal_flag = 1;
    horizontal.points = {{0, 500}};
    std::vector<StationLoads> s(1, StationLoads{});
    lump_record(frame, vertical, UnitFactors{}, s);
    lump_record(frame, horizontal, UnitFactors{}, s);
    // Working start at end K (the left end): S(k) = -Q(11 - k); the skipped record adds zeros.
    expect_loads(s[0], {0, -62.5f, -62.5f, -62.5f, -62.5f, -62.5f, -62.5f, -62.5f, -62.5f, 0});
}

TEST(WorkingOrientation, StartsAtTheLowerEndInTheRecordsDirection) {
    struct Case {
        Joint j, k;
        bool horizontal;
        bool start_at_j;
        float cosine;
    };
    const Case cases[] = {
        {{0, 0}, {6, 8}, false, true, 0.6f},   // up to the right, vertical loads
        {{6, 8}, {0, 0}, false, false, 0.6f},  // the same member entered from the top
        {{6, 8}, {0, 0}, true, false, 0.8f},   // horizontal loads: by Y
        {{0, 8}, {6, 0}, true, false, 0.8f},   // down to the right, horizontal loads
        {{0, 0}, {0, 10}, false, true, 0},     // equal X: end J
    };
    for (const Case& c : cases) {
        WorkingOrientation w = working_orientation(c.j, c.k, 10, c.horizontal);
        EXPECT_EQ(w.start_at_j, c.start_at_j);
        EXPECT_FLOAT_EQ(w.cosine, c.cosine);
    }
}

TEST(Placement, FollowsEntrySignWorkingStartAndRecordKind) {
    StationLoads q;
    std::iota(q.begin(), q.end(), 1.0f);  // Q(k) = k
    StationLoads same = q, reversed, minus, minus_reversed;
    for (int k = 0; k < kStations; ++k) {
        reversed[k] = q[kStations - 1 - k];
        minus[k] = -q[k];
        minus_reversed[k] = -reversed[k];
    }
    struct Case {
        bool negative, start_at_j, horizontal;
        StationLoads want;
    };
    const Case cases[] = {
        {false, true, false, same},    {false, false, false, minus_reversed},
        {true, true, false, reversed}, {true, false, false, minus},
        {false, true, true, same},     {false, false, true, minus_reversed},
        {true, true, true, minus},     {true, false, true, reversed},
    };
    for (const Case& c : cases) {
        StationLoads s{};
        s.fill(100);
        place_station_loads(s, q, c.negative, c.start_at_j, c.horizontal);
        StationLoads want = c.want;
        if (c.horizontal) {
            for (float& v : want) v += 100;  // horizontal-load records add
        }
        expect_loads(s, want);
    }
}

TEST(MetricLoads, EnglishUnitsConvertedOnInput) {
    LoadGroupRecord r;
    r.distributed = {{10, 20, 2, 4}};
    r.points = {{5, 1000}};
    UnitFactors english{0.3048f, 1.48818f, 0.4536f, 2.54f, 0.0703f, 6.4516f};
    MetricLoads m = metric_loads(r, english);
    EXPECT_FLOAT_EQ(m.distributed[0].w1, 14.8818f);
    EXPECT_FLOAT_EQ(m.distributed[0].w2, 29.7636f);
    EXPECT_FLOAT_EQ(m.distributed[0].a, 0.6096f);
    EXPECT_FLOAT_EQ(m.distributed[0].b, 1.2192f);
    EXPECT_FLOAT_EQ(m.points[0].position, 1.524f);
    EXPECT_FLOAT_EQ(m.points[0].value, 453.6f);
}

}  // namespace
}  // namespace kaldex::envelope
