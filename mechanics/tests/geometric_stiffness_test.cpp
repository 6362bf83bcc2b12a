#include "mechanics/geometric_stiffness.h"

#include <gtest/gtest.h>

namespace kaldex::mechanics {
namespace {

using Vector6 = Eigen::Matrix<double, 6, 1>;

// The work of the axial force over a cubic deflection v(x) with end values v1, t1, v2, t2 is
// N/2 ∫ v'² dx, which the matrix must give exactly (it is built from the same cubic): checked
// by a 3-point Gauss rule, exact for the quartic v'².
double string_energy(double l, double n, const Vector6& d) {
    const double v1 = d(1), t1 = d(2), v2 = d(4), t2 = d(5);
    auto slope = [&](double x) {
        const double s = x / l;
        return v1 * (-6 * s + 6 * s * s) / l + t1 * (1 - 4 * s + 3 * s * s) +
               v2 * (6 * s - 6 * s * s) / l + t2 * (-2 * s + 3 * s * s);
    };
    const double g = std::sqrt(0.6);
    const double sum = 5 * std::pow(slope(l / 2 * (1 - g)), 2) + 8 * std::pow(slope(l / 2), 2) +
                       5 * std::pow(slope(l / 2 * (1 + g)), 2);
    return 0.5 * n * sum / 18 * l;
}

TEST(GeometricStiffness, StoresTheWorkOfTheAxialForceOverTheCubicShape) {
    const double l = 3.5, n = -120;
    const Vector6 shapes[] = {
        (Vector6() << 0, 1, 0, 0, 0, 0).finished(),
        (Vector6() << 0, 0, 1, 0, 0, 0).finished(),
        (Vector6() << 0.3, 0.2, -0.05, -0.1, 0.7, 0.4).finished(),
        (Vector6() << 0, -1, 2, 0, 3, -0.5).finished(),
    };
    const auto kg = geometric_stiffness_local(l, n);
    EXPECT_TRUE(kg.isApprox(kg.transpose()));
    for (const Vector6& d : shapes) {
        EXPECT_NEAR(0.5 * d.dot(kg * d), string_energy(l, n, d), 1e-9 * std::abs(n) * l);
    }
}

TEST(GeometricStiffness, TurnsTheAxialForceWithARigidlyRotatedChord) {
    // Turning the member by θ leaves N along the chord: across the old axis, −Nθ at J and +Nθ at
    // K, and no end moments. A translation gives nothing at all.
    const double l = 2, n = 50, theta = 1e-3;
    const auto kg = geometric_stiffness_local(l, n);
    const Vector6 turned = (Vector6() << 0, 0, theta, 0, theta * l, theta).finished();
    const Vector6 f = kg * turned;
    EXPECT_NEAR(f(1), -n * theta, 1e-12);
    EXPECT_NEAR(f(4), n * theta, 1e-12);
    EXPECT_NEAR(f(2), 0, 1e-12);
    EXPECT_NEAR(f(5), 0, 1e-12);
    const Vector6 moved = (Vector6() << 1, 1, 0, 1, 1, 0).finished();
    EXPECT_NEAR((kg * moved).norm(), 0, 1e-12);
}

}  // namespace
}  // namespace kaldex::mechanics
