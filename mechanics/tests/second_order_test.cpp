#include "mechanics/second_order.h"

#include <gtest/gtest.h>

#include <numbers>

#include "column_fixture.h"

namespace kaldex::mechanics {
namespace {

using testing::Column;
using testing::column_frame;
using testing::column_freedom;
using testing::top_loads;

// A uniform load across every element of a column, in global X (element y is global −X).
void load_along(ElementFrame& f, double w) {
    for (FrameElement& e : f.elements) {
        const double q = -w, l = e.axes.length;
        e.equivalent_loads << 0, q * l / 2, q * l * l / 12, 0, q * l / 2, -q * l * l / 12;
    }
}

// AISC 360-16 Commentary, C2.1, benchmark problems: a W14x48 (E = 29,000 ksi, I = 484 in⁴,
// A = 14.1 in²), L = 28 ft, flexure only. kip and inch.
constexpr double kE = 29000, kI = 484, kA = 14.1, kL = 28 * 12;

TEST(SecondOrder, AiscBenchmarkCase1PinnedColumnWithLateralLoad) {
    // 0.200 kip/ft across the column: mid-height moment and deflection for P = 0 ... 450 kip.
    const struct {
        double p, moment, deflection;
    } published[] = {{0, 235, 0.197}, {150, 269, 0.224}, {300, 313, 0.261}, {450, 375, 0.311}};
    const Column c{4, kL, kE * kA, kE * kI, {true, true, false}, {true, false, false}};
    for (const auto& b : published) {
        ElementFrame f = column_frame(c);
        load_along(f, 0.200 / 12);
        const SecondOrderOutcome r = second_order(f, top_loads(c, f, -b.p, 0));
        ASSERT_TRUE(r.converged) << b.p;
        EXPECT_NEAR(std::abs(r.state.end_forces[1](5)) / b.moment, 1, 5e-3) << b.p;
        const double mid = r.state.displacements(column_freedom(c, 2, 0));
        EXPECT_NEAR(std::abs(mid) / b.deflection, 1, 5e-3) << b.p;
    }
}

TEST(SecondOrder, AiscBenchmarkCase2CantileverWithLateralLoadAtTheTop) {
    // 1 kip across the top: base moment and top deflection for P = 0 ... 200 kip.
    const struct {
        double p, moment, deflection;
    } published[] = {{0, 336, 0.901}, {100, 469, 1.33}, {150, 598, 1.75}, {200, 848, 2.56}};
    const Column c{8, kL, kE * kA, kE * kI, {true, true, true}, {false, false, false}};
    for (const auto& b : published) {
        const ElementFrame f = column_frame(c);
        const SecondOrderOutcome r = second_order(f, top_loads(c, f, -b.p, 1));
        ASSERT_TRUE(r.converged) << b.p;
        EXPECT_NEAR(std::abs(r.state.end_forces[0](2)) / b.moment, 1, 5e-3) << b.p;
        const double top = r.state.displacements(column_freedom(c, c.pieces, 0));
        EXPECT_NEAR(top / b.deflection, 1, 5e-3) << b.p;
    }
}

TEST(SecondOrder, WithoutAxialForceItIsTheFirstOrderState) {
    // A simply supported beam under a uniform load and a moment at one end: no axial force.
    Column beam{8, 6.0, 2e6, 5e3, {true, true, false}, {true, false, false}};
    beam.fixed_top = {false, true, false};
    ElementFrame f = column_frame(beam);
    for (FrameElement& e : f.elements) {
        e.axes.cos = 1;
        e.axes.sin = 0;
    }
    load_along(f, 0);
    for (FrameElement& e : f.elements) {
        const double q = -3.0, l = e.axes.length;
        e.equivalent_loads << 0, q * l / 2, q * l * l / 12, 0, q * l / 2, -q * l * l / 12;
    }
    Eigen::VectorXd p = Eigen::VectorXd::Zero(f.freedoms);
    p(column_freedom(beam, beam.pieces, 2)) = 4.0;
    const FrameState first = first_order(f, p);
    const SecondOrderOutcome second = second_order(f, p);
    ASSERT_TRUE(second.converged);
    EXPECT_LE((second.state.displacements - first.displacements).norm(),
              1e-9 * first.displacements.norm());
    for (std::size_t i = 0; i < first.end_forces.size(); ++i) {
        EXPECT_LE((second.state.end_forces[i] - first.end_forces[i]).norm(), 1e-9 * 12.0) << i;
    }
}

TEST(SecondOrder, LeaningColumnCarriesOnlyItsAxialForceAndSoftensTheSway) {
    // A cantilever A-B holds a pinned bar C-D up through a pinned link B-D; P on D, H at B. The
    // bars turn their axial force with their chords, and the sway is the cantilever's divided by
    // 1 − P L²/(3 EI) (Yura, The effective length of columns in unbraced frames, AISC Eng. J.
    // 1971).
    const double l = 4, d = 5, ei = 2e4, stiff = 1e12, p = 600, h = 10;
    ElementFrame f;
    f.freedoms = 5;  // B: X, Y, rz; D: X, Y
    const int pieces = 8;
    const int base_free[3] = {-1, -1, -1};
    for (int i = 0; i < pieces; ++i) {
        FrameElement e;
        e.member = 1;
        e.axes = {l / pieces, 0, 1};
        e.ea = stiff;
        e.ei = ei;
        const bool top = i == pieces - 1;
        for (int k = 0; k < 3; ++k) {
            e.freedoms[static_cast<std::size_t>(k)] = i == 0 ? base_free[k] : 5 + 3 * (i - 1) + k;
            e.freedoms[static_cast<std::size_t>(3 + k)] = top ? k : 5 + 3 * i + k;
        }
        f.elements.push_back(e);
    }
    f.freedoms = 5 + 3 * (pieces - 1);
    FrameElement link;
    link.member = 2;
    link.axes = {d, 1, 0};
    link.ea = stiff;
    link.bar = true;
    link.freedoms = {0, 1, -1, 3, 4, -1};
    FrameElement leaning = link;
    leaning.member = 3;
    leaning.axes = {l, 0, 1};
    leaning.freedoms = {-1, -1, -1, 3, 4, -1};
    f.elements.push_back(link);
    f.elements.push_back(leaning);
    Eigen::VectorXd loads = Eigen::VectorXd::Zero(f.freedoms);
    loads(0) = h;
    loads(4) = -p;
    const SecondOrderOutcome r = second_order(f, loads);
    ASSERT_TRUE(r.converged);
    const double sway = h * l * l * l / (3 * ei) / (1 - p * l * l / (3 * ei));
    EXPECT_NEAR(r.state.displacements(0) / sway, 1, 1e-3);
    for (std::size_t i = pieces; i < f.elements.size(); ++i) {
        const FrameElement& e = f.elements[i];
        const Vector6& force = r.state.end_forces[i];
        EXPECT_EQ(force(2), 0);
        EXPECT_EQ(force(5), 0);
        // Along the turned chord: across the old axis as much as N times the chord's turn.
        const double c = e.axes.cos, s = e.axes.sin;
        auto across = [&](int free_x, int free_y) {
            const double ux = free_x >= 0 ? r.state.displacements(free_x) : 0;
            const double uy = free_y >= 0 ? r.state.displacements(free_y) : 0;
            return -s * ux + c * uy;
        };
        const double turn =
            (across(e.freedoms[3], e.freedoms[4]) - across(e.freedoms[0], e.freedoms[1])) /
            e.axes.length;
        const double n = force(3);
        EXPECT_NEAR(force(4), n * turn, 1e-9 * std::abs(n)) << e.member;
        EXPECT_NEAR(force(1), -n * turn, 1e-9 * std::abs(n)) << e.member;
    }
}

TEST(SecondOrder, PastTheCriticalLoadOrSlowToSettleIsSaid) {
    const double pcr = std::numbers::pi * std::numbers::pi * 1e3 / 25;
    const Column c{4, 5.0, 1e6, 1e3, {true, true, false}, {true, false, false}};
    ElementFrame f = column_frame(c);
    load_along(f, 0.1);
    EXPECT_THROW(second_order(f, top_loads(c, f, -1.2 * pcr, 0)), UnstableFrame);
    // Its axial force stays as it is, so the second solution already repeats the first; one
    // solution is not enough to know.
    const SecondOrderOutcome settled = second_order(f, top_loads(c, f, -0.95 * pcr, 0));
    EXPECT_TRUE(settled.converged);
    EXPECT_EQ(settled.iterations, 2);
    const SecondOrderOutcome slow = second_order(f, top_loads(c, f, -0.95 * pcr, 0), {1e-9, 1});
    EXPECT_FALSE(slow.converged);
    EXPECT_EQ(slow.fault, "no convergence in 1 iteration");
}

}  // namespace
}  // namespace kaldex::mechanics
