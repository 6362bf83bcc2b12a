#pragma once
// The mass of a plane frame member carrying its own mass evenly along its length, as a 6x6
// matrix over the end freedoms u, v, rz at J then K. Lumped: half the mass at each end, in both
// directions, no rotational inertia (what the classic benchmarks use). Consistent: from the same
// shapes as the elastic stiffness, linear along the axis and cubic across it (Przemieniecki,
// Theory of Matrix Structural Analysis, 1968, eq. 11.42 reduced to the plane).
#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <vector>

#include "mechanics/assembly.h"
#include "mechanics/frame_model.h"
#include "mechanics/member_matrices.h"

namespace kaldex::mechanics {

// `mass_per_length` in mass per length unit, `length` of the member.
Matrix6 lumped_mass_local(double mass_per_length, double length);
Matrix6 consistent_mass_local(double mass_per_length, double length);

// The consistent mass of a member with released ends: a released end's rotation follows the
// others as the bending of the member makes it (the released moment stays zero), so the mass is
// taken over the shapes of the released member, T' M T, with the released rotations' rows and
// columns left zero. The shapes depend on the length alone. A lumped mass has no rotational
// part and is left as it is.
Matrix6 released_mass_local(const Matrix6& mass, double length, bool released_j, bool released_k);

enum class MemberMass { lumped, consistent };

// The mass matrix of a model over its free freedoms: each member's own mass (`per_length`, one
// per member of the model; lumped or consistent, in global axes) and the masses at the joints
// (`at_joints`, per joint X, Y and rotation).
Eigen::SparseMatrix<double> mass_matrix(const FrameModel& model, const Freedoms& freedoms,
                                        const std::vector<double>& per_length, MemberMass kind,
                                        const std::vector<std::array<double, 3>>& at_joints);

}  // namespace kaldex::mechanics
