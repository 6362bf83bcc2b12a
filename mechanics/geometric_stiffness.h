#pragma once
// The consistent geometric stiffness of a plane frame member: the change of the end forces that
// its axial force brings about when the member's ends move across its axis, from the same cubic
// deflected shape as the elastic stiffness (McGuire, Gallagher and Ziemian, Matrix Structural
// Analysis, 2nd ed., eq. 9.19 reduced to the plane). Member axes, end order u, v, rz at J then K.
#include <Eigen/Dense>

namespace kaldex::mechanics {

// `axial_force` positive in tension: a compressed member (negative) loses lateral stiffness.
// Axial terms are left out (the axial force changes the member's length by a second-order
// amount only), so that a member with no bending freedom gains only its string stiffness.
Eigen::Matrix<double, 6, 6> geometric_stiffness_local(double length, double axial_force);

}  // namespace kaldex::mechanics
