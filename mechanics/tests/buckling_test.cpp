#include "mechanics/buckling.h"

#include <gtest/gtest.h>

#include <numbers>

#include "column_fixture.h"

namespace kaldex::mechanics {
namespace {

using testing::Column;
using testing::column_frame;
using testing::top_loads;

constexpr double kPi2 = std::numbers::pi * std::numbers::pi;

// The critical load factor of a column under a unit downward load at its top.
std::optional<BucklingMode> column_buckling(const Column& c) {
    const ElementFrame f = column_frame(c);
    const FrameState s = first_order(f, top_loads(c, f, -1, 0));
    return critical_load_factor(frame_stiffness(f), frame_geometric_stiffness(f, axial_forces(s)));
}

TEST(Buckling, CriticalLoadsOfEulerColumns) {
    // Timoshenko and Gere, Theory of Elastic Stability, 2nd ed., 2.1-2.3: π²EI/L² pinned at both
    // ends, π²EI/(4L²) as a cantilever, 4π²EI/L² fixed at both ends (sway prevented), and
    // 2.046 π²EI/L² fixed at the base and pinned at the top.
    const double l = 7.0, ei = 3.0e4, ea = 4.0e6;
    const struct {
        const char* name;
        Column column;
        double closed_form;
    } cases[] = {
        {"pinned", {4, l, ea, ei, {true, true, false}, {true, false, false}}, kPi2 * ei / (l * l)},
        {"cantilever",
         {8, l, ea, ei, {true, true, true}, {false, false, false}},
         kPi2 * ei / (4 * l * l)},
        {"fixed-fixed",
         {16, l, ea, ei, {true, true, true}, {true, false, true}},
         4 * kPi2 * ei / (l * l)},
        {"fixed, top released",
         {8, l, ea, ei, {true, true, true}, {true, false, true}, true},
         2.0457 * kPi2 * ei / (l * l)},
    };
    for (const auto& c : cases) {
        const auto mode = column_buckling(c.column);
        ASSERT_TRUE(mode) << c.name;
        EXPECT_NEAR(mode->factor / c.closed_form, 1, 1e-3) << c.name;
        EXPECT_LE(mode->residual, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(mode->shape.cwiseAbs().maxCoeff(), 1) << c.name;
    }
}

TEST(Buckling, PivotCountsTellHowManyFactorsLieBelow) {
    // A pinned column's second factor is four times its first.
    const Column c{4, 5.0, 1e6, 1e3, {true, true, false}, {true, false, false}};
    const ElementFrame f = column_frame(c);
    const FrameState s = first_order(f, top_loads(c, f, -1, 0));
    const auto k = frame_stiffness(f);
    const auto kg = frame_geometric_stiffness(f, axial_forces(s));
    const double first = kPi2 * 1e3 / 25;
    EXPECT_EQ(factors_below(k, kg, 0.5 * first), 0);
    EXPECT_EQ(factors_below(k, kg, 1.5 * first), 1);
    EXPECT_EQ(factors_below(k, kg, 3.0 * first), 1);
    EXPECT_EQ(factors_below(k, kg, 5.0 * first), 2);
}

TEST(Buckling, AColumnInTensionNeverBuckles) {
    const Column c{4, 5.0, 1e6, 1e3, {true, true, false}, {true, false, false}};
    const ElementFrame f = column_frame(c);
    const FrameState s = first_order(f, top_loads(c, f, +1, 0));
    EXPECT_FALSE(
        critical_load_factor(frame_stiffness(f), frame_geometric_stiffness(f, axial_forces(s))));
}

TEST(Buckling, AMechanismIsRefused) {
    // Pinned at the base and free at the top: it turns about its base.
    const Column c{4, 5.0, 1e6, 1e3, {true, true, false}, {false, false, false}};
    const ElementFrame f = column_frame(c);
    EXPECT_THROW(first_order(f, top_loads(c, f, -1, 0)), UnstableFrame);
    const auto k = frame_stiffness(f);
    EXPECT_THROW(critical_load_factor(k, k), UnstableFrame);
}

}  // namespace
}  // namespace kaldex::mechanics
