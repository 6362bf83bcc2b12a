#pragma once
// The 6 x 6 matrices of one member over its end freedoms u, v, rotation at end J, then at end K,
// in member axes (x from J to K, y turned 90 degrees counter-clockwise) or turned onto the
// global axes; and the condensation of released end rotations, which every member matrix
// (elastic, geometric, mass) goes through the same way.
#include <Eigen/Dense>

#include "mechanics/frame_model.h"

namespace kaldex::mechanics {

using Matrix6 = Eigen::Matrix<double, 6, 6>;
using Vector6 = Eigen::Matrix<double, 6, 1>;

// The elastic stiffness in member axes, releases included, from the one release rule
// (member_coefficients in common/geometry.h): a released end's rotation row and column are zero.
Matrix6 elastic_stiffness_local(double ea, double ei, double length, bool released_j,
                                bool released_k);
Matrix6 elastic_stiffness_local(const ModelMember& m);
// The same member as if no end were released (what a condensation starts from).
Matrix6 unreleased_stiffness_local(const ModelMember& m);

// Static condensation of the released end rotations (index 2 for end J, 5 for end K) from any
// local member matrix, e.g. the elastic and geometric stiffness added together: the released
// rotations follow the others so that their moments stay zero; their rows and columns are left
// zero. A released rotation with nothing to hold it (a zero pivot) is simply dropped.
Matrix6 condense_releases(const Matrix6& k_total, bool released_j, bool released_k);
// The same condensation applied to the member's fixed-end forces `f` along with `k_total`:
// the forces at the held ends once the released moments are let go.
Vector6 condense_releases(const Matrix6& k_total, const Vector6& f, bool released_j,
                          bool released_k);

// The rotation T with local = T * global for the six end values.
Matrix6 rotation(const Axes<double>& axes);
// T' k T: a local member matrix onto the global axes.
Matrix6 to_global(const Matrix6& local, const Axes<double>& axes);
Vector6 to_global(const Vector6& local, const Axes<double>& axes);
Vector6 to_local(const Vector6& global, const Axes<double>& axes);

}  // namespace kaldex::mechanics
