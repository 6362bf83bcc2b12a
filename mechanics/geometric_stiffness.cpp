#include "geometric_stiffness.h"

namespace kaldex::mechanics {

Eigen::Matrix<double, 6, 6> geometric_stiffness_local(double length, double axial_force) {
    const double l = length;
    const double c = axial_force / (30.0 * l);
    Eigen::Matrix<double, 6, 6> kg = Eigen::Matrix<double, 6, 6>::Zero();
    // The transverse and rotational rows of N/(30 L) [36, 3L; 3L, 4L^2] and its couplings.
    const int v1 = 1, r1 = 2, v2 = 4, r2 = 5;
    kg(v1, v1) = 36 * c;
    kg(v1, r1) = 3 * l * c;
    kg(v1, v2) = -36 * c;
    kg(v1, r2) = 3 * l * c;
    kg(r1, r1) = 4 * l * l * c;
    kg(r1, v2) = -3 * l * c;
    kg(r1, r2) = -l * l * c;
    kg(v2, v2) = 36 * c;
    kg(v2, r2) = -3 * l * c;
    kg(r2, r2) = 4 * l * l * c;
    return kg.selfadjointView<Eigen::Upper>();
}

}  // namespace kaldex::mechanics
