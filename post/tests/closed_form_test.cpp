// Station values against textbook results for single members, built from end-actions and
// loads as the analysis stores them.
#include <gtest/gtest.h>

#include <cmath>

#include "common/member_loads.h"
#include "post/stations.h"

namespace kaldex::post {
namespace {

constexpr double kEI = 2.0e6;  // kgf*m^2
constexpr double kEA = 5.0e8;  // kgf

// A horizontal member of length l from J on the left, with the given end-actions and loads.
MemberState beam(float l, SixValues actions, MemberLoads loads = {},
                 std::array<float, 6> displacements = {}) {
    MemberState s;
    s.length = l;
    s.ea = kEA;
    s.ei = kEI;
    s.end_actions = actions;
    s.end_displacements = displacements;
    s.loads = std::move(loads);
    return s;
}

MemberLoads uniform(float l, float w) {  // w acting downward (-y)
    MemberLoads ml;
    ml.lines.push_back({0, l, 0, 0, -w, -w});
    return ml;
}

StationValues at(const MemberState& s, float x, bool with_points = true) {
    return station_values(s, {{x, PointKind::grid, with_points}}).front();
}

const StationValues* find_kind(const std::vector<StationValues>& v, PointKind k) {
    for (const StationValues& sv : v) {
        if (sv.station.kind == k) return &sv;
    }
    return nullptr;
}

TEST(ClosedForm, SimplySupportedUniformLoad) {
    const float l = 6, w = 1200;
    const MemberState s = beam(l, {0, w * l / 2, 0, 0, w * l / 2, 0}, uniform(l, w));
    const auto values = station_values(s, member_stations(s));
    const StationValues* peak = find_kind(values, PointKind::extreme);
    ASSERT_NE(peak, nullptr);
    EXPECT_NEAR(peak->station.x, l / 2, 1e-5);
    EXPECT_NEAR(peak->m, w * l * l / 8, 1e-2);
    EXPECT_NEAR(peak->dy, -5.0 * w * std::pow(l, 4) / (384 * kEI), 1e-9);
    EXPECT_NEAR(peak->v, 0, 1e-3);
    EXPECT_EQ(values.front().m, 0);
}

TEST(ClosedForm, CantileverEndLoad) {
    // Fixed at J, free at K with P downward at the tip; the tip deflection as the analysis has it.
    const float l = 3, p = 500;
    MemberLoads ml;
    ml.points.push_back({l, 0, -p});
    const float tip = static_cast<float>(-p * std::pow(l, 3) / (3 * kEI));
    const MemberState s = beam(l, {0, p, p * l, 0, 0, 0}, ml, {0, 0, 0, 0, tip, 0});
    EXPECT_NEAR(at(s, 0, false).m, -p * l, 1e-3);
    const StationValues mid = at(s, l / 2);
    EXPECT_NEAR(mid.m, -p * l / 2, 1e-3);
    EXPECT_NEAR(mid.dy, -5.0 * p * std::pow(l, 3) / (48 * kEI), 1e-10);
    // Both sides of the tip load: the shear falls from P to 0 across it.
    const auto values = station_values(s, member_stations(s));
    const StationValues* left = find_kind(values, PointKind::load_left);
    const StationValues* right = find_kind(values, PointKind::load_right);
    ASSERT_TRUE(left && right);
    EXPECT_FLOAT_EQ(left->v, p);
    EXPECT_FLOAT_EQ(right->v, 0);
}

TEST(ClosedForm, ProppedCantileverUniformLoad) {
    // Fixed at J, on a roller at K (a released end): R_J = 5wL/8, M_J = wL^2/8, R_K = 3wL/8.
    const float l = 8, w = 900;
    const MemberState s =
        beam(l, {0, 5 * w * l / 8, w * l * l / 8, 0, 3 * w * l / 8, 0}, uniform(l, w));
    const auto values = station_values(s, member_stations(s));
    EXPECT_NEAR(values.back().m, 0, 1e-2);  // the released end keeps no moment
    const StationValues* peak = find_kind(values, PointKind::extreme);
    ASSERT_NE(peak, nullptr);
    EXPECT_NEAR(peak->station.x, 5 * l / 8, 1e-5);
    EXPECT_NEAR(peak->m, 9 * w * l * l / 128, 1e-2);
    EXPECT_NEAR(at(s, l / 2).dy, -w * std::pow(l, 4) / (192 * kEI), 1e-9);
}

// A brace pinned at both ends has no bending stiffness in the analysis: its end moments are
// zero, its end shears those of a simple beam, and its ends move apart sideways as the frame
// sways. Its axis runs straight between the end translations, bent only by a load on it.
TEST(ClosedForm, PinnedBraceFollowsItsEndsAndBendsOnlyUnderItsOwnLoad) {
    const float l = 5, p = 800, a = 1.5f, b = l - a;
    const std::array<float, 6> sway = {0.004f, -0.0005f, 0.0031f, 0.0125f, -0.0002f, -0.0007f};
    const MemberState bare = beam(l, {300, 0, 0, -300, 0, 0}, {}, sway);
    MemberLoads gust;
    gust.points.push_back({a, 0, -p});
    const MemberState loaded = beam(l, {300, p * b / l, 0, -300, p * a / l, 0}, gust, sway);
    for (float x : {0.0f, 0.75f, a, 2.5f, 4.0f, l}) {
        SCOPED_TRACE(x);
        const double t = x / l;
        const double chord_x = sway[0] + t * (sway[3] - sway[0]);
        const double chord_y = sway[1] + t * (sway[4] - sway[1]);
        const StationValues free = at(bare, x);
        EXPECT_NEAR(free.dx, chord_x, 1e-9);
        EXPECT_NEAR(free.dy, chord_y, 1e-9);
        EXPECT_EQ(free.m, 0);
        // Simply supported under P at a: y = -P b x (L^2 - b^2 - x^2) / (6 L EI) for x <= a.
        const double xs = x <= a ? x : l - x, bs = x <= a ? b : a;
        const double bend = -p * bs * xs * (l * l - bs * bs - xs * xs) / (6 * l * kEI);
        EXPECT_NEAR(at(loaded, x).dy, chord_y + bend, 1e-9);
    }
}

TEST(ClosedForm, FixedFixedThermalGradient) {
    // The restrained free curvature gives a constant moment and no deflection at all.
    const float alpha = 1e-5f, tg = 20;
    const float m = static_cast<float>(kEI * alpha * tg);
    MemberLoads ml;
    ml.thermal_curvature = -alpha * tg;
    const MemberState s = beam(5, {0, 0, -m, 0, 0, m}, ml);
    for (const StationValues& v : station_values(s, member_stations(s))) {
        EXPECT_NEAR(v.m, m, 1e-3);
        EXPECT_NEAR(v.dy, 0, 1e-9);
        EXPECT_NEAR(v.dx, 0, 1e-9);
    }
}

TEST(ClosedForm, UniformTemperatureFreeToExpand) {
    // A member free to expand: no force, the far end moves by alpha*Tu*L, linearly in between.
    MemberLoads ml;
    ml.thermal_strain = 1e-5f * 30;
    const MemberState s = beam(4, {}, ml, {0, 0, 0, 4 * 3e-4f, 0, 0});
    const StationValues mid = at(s, 2);
    EXPECT_NEAR(mid.dx, 6e-4, 1e-9);
    EXPECT_EQ(mid.n, 0);
}

TEST(ClosedForm, InclinedRafterUnderVerticalLoad) {
    // A rafter rising 3 in 4 (L = 5) under W per horizontal metre, on vertical supports: each
    // end carries 2W upward; the moment at mid-span is W*4^2/8, the axial force changes sign.
    Geometry g;
    g.joints = {{0, 0}, {4, 3}};
    Member mem;
    mem.jj = 1;
    mem.jk = 2;
    g.members = {mem};
    LoadGroupRecord r;
    r.members = {1};
    r.vertical_flag = 1;
    r.horizontal_flag = 0;
    const float w = 1000;
    r.distributed.push_back({w, w, 0, 4});
    const std::vector<MemberLoads> loads = member_loads(g, {r}, false);
    ASSERT_EQ(loads[0].lines.size(), 1u);
    MemberState s =
        beam(5, {2 * w * 0.6f, 2 * w * 0.8f, 0, 2 * w * 0.6f, 2 * w * 0.8f, 0}, loads[0]);
    s.cos = 0.8f;
    s.sin = 0.6f;
    const StationValues mid = at(s, 2.5f);
    EXPECT_NEAR(mid.m, 2 * w, 0.05);
    EXPECT_NEAR(mid.v, 0, 0.01);
    EXPECT_NEAR(at(s, 0).n, -1.2 * w, 0.01);
    EXPECT_NEAR(at(s, 5).n, 1.2 * w, 0.01);
    EXPECT_NEAR(at(s, 5).v, -2 * w * 0.8, 0.01);
}

// The placement rules on a horizontal member 1 -> 2 of length 4 (or 2 -> 1, entered right to
// left): a partial load 0..1 of the record's own projection, with entries plain and mirrored.
struct PlacementCase {
    const char* name;
    bool reversed_member;  // J on the right (or at the top)
    bool horizontal;       // a horizontal-load record on a vertical member
    int entry_sign;
    float x1, x2;  // where the load lands, from end J
    float qy;      // its transverse intensity in member axes
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, LoadsLandWhereTheFixedEndActionsPutThem) {
    const PlacementCase& c = GetParam();
    Geometry g;
    const Joint a{0, 0}, b = c.horizontal ? Joint{0, 4} : Joint{4, 0};
    g.joints = c.reversed_member ? std::vector<Joint>{b, a} : std::vector<Joint>{a, b};
    Member mem;
    mem.jj = 1;
    mem.jk = 2;
    g.members = {mem};
    LoadGroupRecord r;
    r.members = {c.entry_sign};
    r.vertical_flag = c.horizontal ? 0 : 1;
    r.horizontal_flag = c.horizontal ? 1 : 0;
    r.distributed.push_back({100, 100, 0, 1});
    const std::vector<MemberLoads> loads = member_loads(g, {r}, false);
    ASSERT_EQ(loads[0].lines.size(), 1u);
    const MemberLineLoad& l = loads[0].lines[0];
    EXPECT_FLOAT_EQ(l.x1, c.x1);
    EXPECT_FLOAT_EQ(l.x2, c.x2);
    EXPECT_FLOAT_EQ(l.qy1, c.qy);
    EXPECT_FLOAT_EQ(l.qy2, c.qy);
    EXPECT_NEAR(l.qx1, 0, 1e-4);
}

// Downward on a left-to-right beam is -y; +X on a bottom-to-top column is -y as well.
INSTANTIATE_TEST_SUITE_P(
    Rules, Placement,
    ::testing::Values(PlacementCase{"vertical_plain", false, false, 1, 0, 1, -100},
                      PlacementCase{"vertical_right_to_left", true, false, 1, 3, 4, 100},
                      PlacementCase{"vertical_mirrored", false, false, -1, 3, 4, -100},
                      PlacementCase{"vertical_mirrored_right_to_left", true, false, -1, 0, 1, 100},
                      PlacementCase{"horizontal_plain", false, true, 1, 0, 1, -100},
                      PlacementCase{"horizontal_top_down", true, true, 1, 3, 4, 100},
                      PlacementCase{"horizontal_mirrored", false, true, -1, 0, 1, 100},
                      PlacementCase{"horizontal_mirrored_top_down", true, true, -1, 3, 4, -100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stations, GridEndsAndSpecialPoints) {
    const float l = 4;
    MemberLoads ml;
    ml.points.push_back({1, 0, -100});
    ml.lines.push_back({2, 3, 0, 0, -10, -10});
    const MemberState s = beam(l, {0, 60, 0, 0, 50, 0}, ml);
    const std::vector<Station> st = member_stations(s);
    int grid = 0, left = 0, right = 0, start = 0, end = 0;
    for (const Station& x : st) {
        grid += x.kind == PointKind::grid;
        left += x.kind == PointKind::load_left;
        right += x.kind == PointKind::load_right;
        start += x.kind == PointKind::load_start;
        end += x.kind == PointKind::load_end;
    }
    EXPECT_EQ(grid, 21);
    EXPECT_EQ(left + right + start + end, 4);
    for (std::size_t i = 1; i < st.size(); ++i) EXPECT_LE(st[i - 1].x, st[i].x);
    EXPECT_FALSE(st.front().with_point_loads_at_x);
    EXPECT_FLOAT_EQ(st.back().x, l);
}

TEST(Combination, IsTheFactoredSumOfTheCases) {
    const float l = 6;
    const MemberState dead = beam(l, {0, 3600, 0, 0, 3600, 0}, uniform(l, 1200));
    MemberLoads point;
    point.points.push_back({3, 0, -1000});
    const MemberState live = beam(l, {0, 500, 0, 0, 500, 0}, point);
    const MemberState c = combined_state({&dead, &live}, {1.4f, 1.7f});
    const StationValues mid = at(c, 3);
    EXPECT_NEAR(mid.m, 1.4 * 1200 * 36 / 8 + 1.7 * 1000 * 6 / 4, 0.05);
}

}  // namespace
}  // namespace kaldex::post
