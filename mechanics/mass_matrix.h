#pragma once
// The mass of a plane frame member carrying its own mass evenly along its length, as a 6x6
// matrix over the end freedoms u, v, rz at J then K. Lumped: half the mass at each end, in both
// directions, no rotational inertia (what the classic benchmarks use). Consistent: from the same
// shapes as the elastic stiffness, linear along the axis and cubic across it (Przemieniecki,
// Theory of Matrix Structural Analysis, 1968, eq. 11.42 reduced to the plane).
#include <Eigen/Dense>

namespace kaldex::mechanics {

using MemberMatrix = Eigen::Matrix<double, 6, 6>;

// `mass_per_length` in mass per length unit, `length` of the member.
MemberMatrix lumped_mass_local(double mass_per_length, double length);
MemberMatrix consistent_mass_local(double mass_per_length, double length);

// A member matrix of a member with released ends: a released end's rotation follows the others
// as the bending of the member makes it (the released moment stays zero), so the matrix is taken
// over the shapes of the released member, T' A T, with the released rotations' rows and columns
// left zero. Of the elastic stiffness this is its static condensation; of the consistent mass,
// the mass of the released member's shapes. The shapes depend on the length alone. A lumped
// mass has no rotational part and is left as it is.
MemberMatrix released_matrix_local(const MemberMatrix& matrix, double length, bool released_j,
                                   bool released_k);

// A member matrix turned from member axes onto the global axes (x at angle with cosine `cos`
// and sine `sin` from global X).
MemberMatrix member_matrix_global(const MemberMatrix& local, double cos, double sin);

}  // namespace kaldex::mechanics
