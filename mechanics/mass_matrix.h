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

// The consistent mass of a member with released ends: a released end's rotation follows the
// others as the member's elastic stiffness makes it (the released moment stays zero), so the
// mass is taken over the shapes of the released member, T' M T, with the released rotations'
// rows and columns left zero. `elastic` is the member's unreleased elastic stiffness in member
// axes. A lumped mass has no rotational part and needs no such change.
MemberMatrix released_mass_local(const MemberMatrix& mass, const MemberMatrix& elastic,
                                 bool released_j, bool released_k);

// A member matrix turned from member axes onto the global axes (x at angle with cosine `cos`
// and sine `sin` from global X).
MemberMatrix member_matrix_global(const MemberMatrix& local, double cos, double sin);

}  // namespace kaldex::mechanics
