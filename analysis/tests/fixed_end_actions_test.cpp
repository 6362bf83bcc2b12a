// Fixed-end actions against closed forms and an independent integration: full and partial
// loads, releases, members entered either way round, inclined members, mirrored entries,
// thermal loads, and the load vector of a case.
#include "analysis/fixed_end_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/load_vector.h"
#include "analysis/tests/in_memory_analysis.h"
#include "fixtures/frame_builder.h"

namespace kaldex::analysis {
namespace {

constexpr double kTol = 2e-6;  // relative to the largest value of the case

void expect_actions(const SixValues& got, const std::array<double, 6>& want, const char* what) {
    double largest = 1e-9;
    for (double v : want) largest = std::max(largest, std::fabs(v));
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], want[k], kTol * largest) << what << ": FE" << k + 1;
}

using frames::horizontal_record;
using frames::vertical_record;

MemberEnds ends(Joint j, Joint k, bool released_j = false, bool released_k = false) {
    return {j, k, released_j, released_k};
}

TEST(FixedEndActions, ClosedFormsOnAHorizontalBeam) {
    const float w = 2, p = 10;
    const double l = 6;
    struct Case {
        const char* what;
        MemberEnds member;
        LoadGroupRecord record;
        std::array<double, 6> fe;
    };
    const Joint left{0, 0}, right{6, 0};
    const Case cases[] = {
        {"uniform, fixed-fixed",
         ends(left, right),
         vertical_record({{w, w, 0, 6}}),
         {0, w * l / 2, w * l * l / 12, 0, w * l / 2, -w * l * l / 12}},
        {"uniform, end J on the right",
         ends(right, left),
         vertical_record({{w, w, 0, 6}}),
         {0, -w * l / 2, -w * l * l / 12, 0, -w * l / 2, w * l * l / 12}},
        {"uniform, end J pinned (propped)",
         ends(left, right, true, false),
         vertical_record({{w, w, 0, 6}}),
         {0, 3 * w * l / 8, 0, 0, 5 * w * l / 8, -w * l * l / 8}},
        {"uniform, end K pinned",
         ends(left, right, false, true),
         vertical_record({{w, w, 0, 6}}),
         {0, 5 * w * l / 8, w * l * l / 8, 0, 3 * w * l / 8, 0}},
        {"uniform, both ends pinned",
         ends(left, right, true, true),
         vertical_record({{w, w, 0, 6}}),
         {0, w * l / 2, 0, 0, w * l / 2, 0}},
        {"triangular, heavy at the start",
         ends(left, right),
         vertical_record({{w, 0, 0, 6}}),
         {0, 7 * w * l / 20, w * l * l / 20, 0, 3 * w * l / 20, -w * l * l / 30}},
        {"triangular, heavy at the end",
         ends(left, right),
         vertical_record({{0, w, 0, 6}}),
         {0, 3 * w * l / 20, w * l * l / 30, 0, 7 * w * l / 20, -w * l * l / 20}},
        {"point at mid-span",
         ends(left, right),
         vertical_record({}, {{3, p}}),
         {0, p / 2, p * l / 8, 0, p / 2, -p * l / 8}},
        // P at a = 2, b = 4: M = P a b^2 / L^2 and P a^2 b / L^2, V = P b^2 (3a + b) / L^3 and
        // P a^2 (a + 3b) / L^3.
        {"point off mid-span",
         ends(left, right),
         vertical_record({}, {{2, p}}),
         {0, p * 16 * 10 / 216, p * 2 * 16 / 36, 0, p * 4 * 14 / 216, -p * 4 * 4 / 36}},
        {"point, end J pinned",
         ends(left, right, true, false),
         vertical_record({}, {{3, p}}),
         {0, 5 * p / 16, 0, 0, 11 * p / 16, -3 * p * l / 16}},
    };
    for (const Case& c : cases) {
        const auto fe = record_actions(c.record, 1, c.member);
        ASSERT_TRUE(fe.has_value()) << c.what;
        expect_actions(*fe, c.fe, c.what);
    }
}

// Fixed-fixed end moments and shears of a transverse intensity q(x) on [a, b] of a member of
// length l, by 5-point Gauss-Legendre integration per piece (exact for these polynomials),
// then the release rule, as actions at the working start and end.
struct Reference {
    double vs, ms, ve, me, ns = 0, ne = 0;
};
Reference integrate(double l, double a, double b, const std::function<double(double)>& q,
                    const std::function<double(double)>& axial, bool rs, bool re) {
    static const double x5[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                0.9061798459386640};
    static const double w5[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};
    double r = 0, rx = 0, mj = 0, mk = 0, ns = 0, ne = 0;
    for (int i = 0; i < 5; ++i) {
        const double x = (a + b) / 2 + (b - a) / 2 * x5[i], wt = w5[i] * (b - a) / 2;
        r += wt * q(x);
        rx += wt * q(x) * x;
        mj += wt * q(x) * x * (l - x) * (l - x) / (l * l);
        mk += wt * q(x) * x * x * (l - x) / (l * l);
        ns += wt * axial(x) * (l - x) / l;
        ne += wt * axial(x) * x / l;
    }
    if (rs && re)
        mj = mk = 0;
    else if (rs)
        mk += mj / 2, mj = 0;
    else if (re)
        mj += mk / 2, mk = 0;
    const double ve = (rx - mj + mk) / l;
    return {r - ve, mj, ve, -mk, ns, ne};
}

TEST(FixedEndActions, PartialAndTrapezoidalLoadsAgreeWithIntegration) {
    struct Case {
        const char* what;
        DistributedLoad load;
        bool rj, rk;
    };
    const Case cases[] = {
        {"partial uniform", {3, 3, 1, 4}, false, false},
        {"partial trapezoid rising", {1000, 1800, 0.5f, 4}, false, false},
        {"partial trapezoid falling, end J pinned", {1800, 1000, 2, 5.5f}, true, false},
        {"trapezoid to the end, end K pinned", {500, 2500, 1.5f, 6}, false, true},
        {"partial, both ends pinned", {700, 100, 0, 3}, true, true},
        {"opposite intensities: no resultant, first moments only", {900, -900, 1, 5}, false, false},
        {"opposite intensities, end J pinned", {-400, 400, 0, 6}, true, false},
    };
    const double l = 6;
    for (const Case& c : cases) {
        const DistributedLoad d = c.load;
        auto q = [&](double x) { return d.w1 + (d.w2 - d.w1) * (x - d.a) / (d.b - d.a); };
        const Reference r = integrate(
            l, d.a, d.b, q, [](double) { return 0.0; }, c.rj, c.rk);
        const auto fe = record_actions(vertical_record({d}), 1, ends({0, 0}, {6, 0}, c.rj, c.rk));
        ASSERT_TRUE(fe.has_value());
        expect_actions(*fe, {0, r.vs, r.ms, 0, r.ve, r.me}, c.what);
    }
}

TEST(FixedEndActions, LoadsOnAnInclinedMemberSplitIntoTransverseAndAxialShares) {
    // Member from (0, 0) up to (3, 4): L = 5, cosines 0.6 and 0.8.
    const MemberEnds m = ends({0, 0}, {3, 4});
    const double l = 5, ca = 0.6, sa = 0.8, w = 100;
    struct Case {
        const char* what;
        LoadGroupRecord record;
        double transverse,
            axial;    // intensities per member length (transverse toward -y, axial toward -x)
        double a, b;  // along the member
    };
    const Case cases[] = {
        // Vertical load per horizontal metre over the projection 0..3: w ca^2 across, w ca sa
        // along.
        {"vertical, whole projection", vertical_record({{100, 100, 0, 3}}), w * ca * ca,
         w * ca * sa, 0, 5},
        {"vertical, part of the projection", vertical_record({{100, 100, 0.6f, 2.4f}}), w * ca * ca,
         w * ca * sa, 1, 4},
        // Horizontal load per vertical metre over 0..4: w sa^2 across, and it pushes along +x.
        {"horizontal, whole projection", horizontal_record({{100, 100, 0, 4}}), w * sa * sa,
         -w * sa * ca, 0, 5},
    };
    for (const Case& c : cases) {
        const Reference r = integrate(
            l, c.a, c.b, [&](double) { return c.transverse; }, [&](double) { return c.axial; },
            false, false);
        const auto fe = record_actions(c.record, 1, m);
        ASSERT_TRUE(fe.has_value());
        expect_actions(*fe, {r.ns, r.vs, r.ms, r.ne, r.ve, r.me}, c.what);
    }
    // The ends hold the whole vertical load: 100 per horizontal metre over 3 m.
    const SixValues fe = *record_actions(cases[0].record, 1, m);
    EXPECT_NEAR((fe[0] * sa + fe[1] * ca) + (fe[3] * sa + fe[4] * ca), 300, 1e-3);
    EXPECT_NEAR((fe[0] * ca - fe[1] * sa) + (fe[3] * ca - fe[4] * sa), 0, 1e-3);
}

TEST(FixedEndActions, AMirroredVerticalEntryIsTheLoadEnteredFromTheOtherEnd) {
    // A negative entry counts the positions from the right-hand end. With one end pinned the
    // release must act where the actions finally stand: the pin keeps no moment.
    struct Case {
        const char* what;
        bool j_on_the_left, rj, rk;
    };
    const Case cases[] = {{"fixed-fixed", true, false, false},
                          {"end J pinned", true, true, false},
                          {"end K pinned", true, false, true},
                          {"end J on the right, end J pinned", false, true, false},
                          {"end J on the right, end K pinned", false, false, true}};
    const float lp = 6;
    const LoadGroupRecord given = vertical_record({{1000, 1800, 0.5f, 4}}, {{1.5f, 2500}});
    const LoadGroupRecord mirrored_by_hand =
        vertical_record({{1800, 1000, lp - 4, lp - 0.5f}}, {{lp - 1.5f, 2500}});
    for (const Case& c : cases) {
        const Joint left{0, 0}, right{6, 0};
        const MemberEnds m =
            c.j_on_the_left ? ends(left, right, c.rj, c.rk) : ends(right, left, c.rj, c.rk);
        const SixValues mirrored = *record_actions(given, -1, m);
        const SixValues by_hand = *record_actions(mirrored_by_hand, 1, m);
        expect_actions(mirrored,
                       {by_hand[0], by_hand[1], by_hand[2], by_hand[3], by_hand[4], by_hand[5]},
                       c.what);
        if (c.rj) {
            EXPECT_EQ(mirrored[2], 0.0f) << c.what << ": moment at the pinned end J";
        }
        if (c.rk) {
            EXPECT_EQ(mirrored[5], 0.0f) << c.what << ": moment at the pinned end K";
        }
    }
}

TEST(FixedEndActions, AMirroredHorizontalEntryActsInMinusX) {
    const MemberEnds column = ends({0, 0}, {0, 3.5f}, false, true);
    const LoadGroupRecord r = horizontal_record({{600, 900, 0, 3.5f}}, {{1, 300}});
    const SixValues plus = *record_actions(r, 1, column);
    const SixValues minus = *record_actions(r, -1, column);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(minus[k], -plus[k]) << "FE" << k + 1;
    EXPECT_EQ(plus[5], 0.0f);  // pinned end K
}

TEST(FixedEndActions, ARecordWithoutLengthInItsOwnDirectionContributesNothing) {
    // A horizontal beam entered right to left counts as inclined, so its group also has a
    // horizontal-load record, whose projected length is 0: its loads must not be divided by
    // the zero cosine.
    const MemberEnds beam = ends({6, 0}, {0, 0});
    const LoadGroupRecord h = horizontal_record({{100, 100, 0, 0}}, {{0, 500}});
    EXPECT_FALSE(record_actions(h, 1, beam).has_value());
    EXPECT_FALSE(record_actions(h, -1, beam).has_value());

    const Geometry g = test::small_frame({{6, 0}, {0, 0}}, {{1, 2, 0.1f, 0.001f}},
                                         {{1, {1, 1, 1}}, {2, {1, 1, 1}}});
    LoadGroupRecord v = vertical_record({{2, 2, 0, 6}});
    v.members = {1};
    LoadGroupRecord hm = h;
    hm.members = {1};
    const CaseActions acts = case_actions(g, 2.5e9f, {}, {v, hm}, false);
    const SixValues alone = *record_actions(v, 1, beam);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(acts.fixed_end[0][k], alone[k]) << "FE" << k + 1;
    for (float f : acts.load) EXPECT_TRUE(std::isfinite(f));
}

TEST(ThermalActions, ReleasesCarryHalfTheMomentOverAndAMirroredEntryTurnsTheSigns) {
    const float e = 2.5e9f, alpha = 1e-5f, area = 0.18f, inertia = 0.0054f;
    const ThermalLoad t{25, 15};
    const double n = 2.5e9 * 0.18 * 1e-5 * 25, m = 2.5e9 * 0.0054 * 1e-5 * 15, l = 6;
    struct Case {
        const char* what;
        bool rj, rk, mirrored;
        std::array<double, 6> fe;
    };
    const Case cases[] = {
        {"fixed-fixed", false, false, false, {n, 0, -m, -n, 0, m}},
        {"end J pinned", true, false, false, {n, 1.5 * m / l, 0, -n, -1.5 * m / l, 1.5 * m}},
        {"end K pinned", false, true, false, {n, -1.5 * m / l, -1.5 * m, -n, 1.5 * m / l, 0}},
        {"both ends pinned", true, true, false, {n, 0, 0, -n, 0, 0}},
        {"fixed-fixed, mirrored", false, false, true, {-n, 0, m, n, 0, -m}},
    };
    for (const Case& c : cases) {
        const SixValues fe = thermal_actions(t, e, alpha, area, inertia,
                                             ends({0, 0}, {6, 0}, c.rj, c.rk), c.mirrored);
        expect_actions(fe, c.fe, c.what);
    }
}

TEST(LoadVector, JointLoadsEquivalentLoadsAndTheProgressCount) {
    // Two inclined members in one group (the second mirrored): a vertical-load record and a
    // horizontal-load record with the same members; joint 1 is a support with a joint load.
    const Geometry g =
        test::small_frame({{0, 0}, {3, 4}, {6, 0}}, {{1, 2, 0.1f, 0.001f}, {3, 2, 0.1f, 0.001f}},
                          {{1, {1, 1, 1}}, {3, {1, 1, 0}}});
    LoadGroupRecord v = vertical_record({{100, 100, 0, 3}});
    v.members = {1, -2};
    LoadGroupRecord h = horizontal_record({}, {{2, 50}});
    h.members = {1, -2};
    const std::vector<JointLoad> joints = {{2, 10, -20, 30}, {1, 7, 8, 9}};
    std::vector<int> counted;
    const CaseActions acts =
        case_actions(g, 2.5e9f, joints, {v, h}, false, [&](int n) { counted.push_back(n); });
    EXPECT_EQ(counted, (std::vector<int>{1, 2}));

    // Member 1's actions are the sum of its two records; joint 2 gets the joint load less the
    // actions of both members at their end K, turned to global axes.
    const SixValues fe1 = acts.fixed_end[0];
    const SixValues v1 = *record_actions(v, 1, member_ends(g, 1));
    const SixValues h1 = *record_actions(h, 1, member_ends(g, 1));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(fe1[k], v1[k] + h1[k]);
    const SixValues fe2 = acts.fixed_end[1];
    const float c1 = 0.6f, s1 = 0.8f, c2 = -0.6f, s2 = 0.8f;
    EXPECT_NEAR(acts.load[3], 10 - (fe1[3] * c1 - fe1[4] * s1) - (fe2[3] * c2 - fe2[4] * s2), 1e-3);
    EXPECT_NEAR(acts.load[4], -20 - (fe1[3] * s1 + fe1[4] * c1) - (fe2[3] * s2 + fe2[4] * c2),
                1e-3);
    EXPECT_NEAR(acts.load[5], 30 - fe1[5] - fe2[5], 1e-3);

    // In equation order the free freedoms come first: joint 3's rotation, joint 2's three;
    // the joint load at the support lands behind them.
    const std::vector<int> eq = equation_numbers(g);
    const std::vector<float> ordered = in_equation_order(acts.load, eq);
    EXPECT_EQ(g.nf(), 4);
    EXPECT_EQ(ordered[0], acts.load[3]);
    EXPECT_EQ(ordered[3], acts.load[8]);
    EXPECT_EQ(ordered[4], acts.load[0]);  // joint 1, X: 7 less the member actions
}

}  // namespace
}  // namespace kaldex::analysis
