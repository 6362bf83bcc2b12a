// The member matrices: the release rule against the static condensation of the unreleased
// member (two ways to one matrix), the fixed-end forces of the loads against the tables of
// fixed-end actions (fixed-fixed and propped), and the rotation onto the global axes.
#include "mechanics/member_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/assembly.h"

namespace kaldex::mechanics {
namespace {

ModelMember member(bool released_j, bool released_k) {
    ModelMember m;
    m.e = 2.0e6;
    m.area = 0.03;
    m.inertia = 2.5e-4;
    m.released_j = released_j;
    m.released_k = released_k;
    m.axes = {5.0, 0.6, 0.8};
    return m;
}

TEST(MemberMatrices, TheReleaseRuleIsTheCondensedMember) {
    for (int ends = 0; ends < 4; ++ends) {
        const bool rj = (ends & 1) != 0, rk = (ends & 2) != 0;
        SCOPED_TRACE("released J " + std::to_string(rj) + " K " + std::to_string(rk));
        const ModelMember m = member(rj, rk);
        const Matrix6 rule = elastic_stiffness_local(m);
        const Matrix6 condensed = condense_releases(unreleased_stiffness_local(m), rj, rk);
        EXPECT_LT((rule - condensed).norm(), 1e-12 * rule.norm());
        EXPECT_LT((rule - rule.transpose()).norm(), 1e-12 * rule.norm());
    }
}

struct FixedEndCase {
    const char* name;
    bool released_j, released_k;
    MemberLoading loads;
    Vector6 expected;  // forces on the member at J, then K: axial, shear, moment (ccw)
};

TEST(MemberMatrices, FixedEndForcesMatchTheTables) {
    const double l = 5.0, w = 4.0, p = 10.0, a = 2.0, b = l - a;
    // Downward loads (-y); the tables' magnitudes with the chain's signs.
    MemberLoading udl, point, triangle, axial;
    udl.lines.push_back({0, l, 0, 0, -w, -w});
    point.points.push_back({a, 0, -p});
    triangle.lines.push_back({0, l, 0, 0, 0, -w});  // zero at J, w at K
    axial.lines.push_back({0, l, 3.0, 3.0, 0, 0});
    const FixedEndCase cases[] = {
        {"uniform, fixed-fixed", false, false, udl,
         (Vector6() << 0, w * l / 2, w * l * l / 12, 0, w * l / 2, -w * l * l / 12).finished()},
        {"point, fixed-fixed", false, false, point,
         (Vector6() << 0, p * b * b * (3 * a + b) / (l * l * l), p * a * b * b / (l * l), 0,
          p * a * a * (a + 3 * b) / (l * l * l), -p * a * a * b / (l * l))
             .finished()},
        {"triangle, fixed-fixed", false, false, triangle,
         (Vector6() << 0, 3 * w * l / 20, w * l * l / 30, 0, 7 * w * l / 20, -w * l * l / 20)
             .finished()},
        {"uniform, released at K", false, true, udl,
         (Vector6() << 0, 5 * w * l / 8, w * l * l / 8, 0, 3 * w * l / 8, 0).finished()},
        {"uniform, released at J", true, false, udl,
         (Vector6() << 0, 3 * w * l / 8, 0, 0, 5 * w * l / 8, -w * l * l / 8).finished()},
        {"uniform, a bar", true, true, udl,
         (Vector6() << 0, w * l / 2, 0, 0, w * l / 2, 0).finished()},
        {"axial uniform", false, false, axial,
         (Vector6() << -1.5 * l, 0, 0, -1.5 * l, 0, 0).finished()},
    };
    for (const FixedEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector6 f = fixed_end_forces(member(c.released_j, c.released_k), c.loads);
        EXPECT_LT((f - c.expected).norm(), 1e-12 * c.expected.norm()) << f.transpose();
    }
}

TEST(MemberMatrices, TurningOntoTheGlobalAxes) {
    const ModelMember m = member(false, false);
    const Matrix6 t = rotation(m.axes);
    EXPECT_LT((t * t.transpose() - Matrix6::Identity()).norm(), 1e-15);
    // The member's axis (0.6, 0.8): a unit global displacement along it stretches the member.
    Vector6 along = Vector6::Zero();
    along << 0, 0, 0, 0.6, 0.8, 0;
    const Vector6 local = to_local(along, m.axes);
    EXPECT_NEAR(local(3), 1, 1e-15);
    EXPECT_NEAR(local(4), 0, 1e-15);
    EXPECT_LT((to_global(local, m.axes) - along).norm(), 1e-15);
    const Matrix6 k = to_global(elastic_stiffness_local(m), m.axes);
    // ... which takes EA/L at end K along the axis.
    const Vector6 pull = k * along;
    EXPECT_NEAR(pull(3), 0.6 * m.ea() / m.axes.length, 1e-12 * m.ea());
    EXPECT_NEAR(pull(4), 0.8 * m.ea() / m.axes.length, 1e-12 * m.ea());
}

}  // namespace
}  // namespace kaldex::mechanics
