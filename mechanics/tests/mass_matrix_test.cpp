// Member masses: what every mass matrix must keep (the member's whole mass in a rigid
// translation, in any direction), and the closed forms of the released member.
#include "mechanics/mass_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mechanics/member_matrices.h"

namespace kaldex::mechanics {
namespace {

using Vector6 = Eigen::Matrix<double, 6, 1>;

// The global freedoms moved by a unit rigid translation in direction (dx, dy).
Vector6 translation(double dx, double dy) {
    Vector6 r;
    r << dx, dy, 0, dx, dy, 0;
    return r;
}

TEST(MemberMass, RigidTranslationCarriesTheWholeMassInEveryDirection) {
    const double per_length = 78, length = 4.5, total = per_length * length;
    struct Case {
        const char* name;
        Matrix6 local;
    };
    const Case cases[] = {
        {"lumped", lumped_mass_local(per_length, length)},
        {"consistent", consistent_mass_local(per_length, length)},
        {"consistent, released at J",
         released_mass_local(consistent_mass_local(per_length, length), length, true, false)},
        {"consistent, released at both ends",
         released_mass_local(consistent_mass_local(per_length, length), length, true, true)},
    };
    const double angle = 0.6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix6 global =
            to_global(c.local, Axes<double>{length, std::cos(angle), std::sin(angle)});
        for (const Vector6& r : {translation(1, 0), translation(0, 1), translation(0.6, 0.8)}) {
            EXPECT_NEAR(r.dot(global * r), total, 1e-9 * total);
        }
        EXPECT_TRUE(global.isApprox(global.transpose(), 1e-12));
        EXPECT_GE(Eigen::SelfAdjointEigenSolver<Matrix6>(global).eigenvalues().minCoeff(),
                  -1e-9 * total);
    }
}

// A member released at both ends moves across its axis along a straight line: its mass across
// is that of the linear shapes, m̄L·[1/3 1/6; 1/6 1/3], like the axial one (Przemieniecki,
// Theory of Matrix Structural Analysis, eq. 11.38), and its rotations carry nothing.
TEST(MemberMass, MemberReleasedAtBothEndsHasTheLinearShapesMassAcross) {
    const double per_length = 12, length = 3, total = per_length * length;
    const Matrix6 released =
        released_mass_local(consistent_mass_local(per_length, length), length, true, true);
    EXPECT_NEAR(released(1, 1), total / 3, 1e-12);
    EXPECT_NEAR(released(4, 4), total / 3, 1e-12);
    EXPECT_NEAR(released(1, 4), total / 6, 1e-12);
    EXPECT_NEAR(released(0, 3), total / 6, 1e-12);
    EXPECT_EQ(released.row(2).norm() + released.row(5).norm(), 0);
}

// Consistent mass of a member (Przemieniecki, eq. 11.42, plane terms): m̄L/420 times
// 156, 22L, 54, -13L, 4L² ... across and m̄L/6 times 2, 1 along.
TEST(MemberMass, ConsistentMassHasTheCubicShapesTerms) {
    const double l = 2;
    const Matrix6 m = consistent_mass_local(420.0 / l, l);  // m̄L = 420
    EXPECT_DOUBLE_EQ(m(1, 1), 156);
    EXPECT_DOUBLE_EQ(m(1, 2), 22 * l);
    EXPECT_DOUBLE_EQ(m(1, 4), 54);
    EXPECT_DOUBLE_EQ(m(2, 4), 13 * l);
    EXPECT_DOUBLE_EQ(m(2, 5), -3 * l * l);
    EXPECT_DOUBLE_EQ(m(5, 5), 4 * l * l);
    EXPECT_DOUBLE_EQ(m(0, 0), 140);
    EXPECT_DOUBLE_EQ(m(0, 3), 70);
}

}  // namespace
}  // namespace kaldex::mechanics
