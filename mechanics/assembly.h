#pragma once
// The degrees of freedom of a model and the one assembly of member matrices into a sparse
// symmetric matrix over the free ones (elastic stiffness, geometric stiffness, mass: each member
// gives its 6 x 6 in global axes), and the load vector: the joint loads plus the consistent
// nodal loads of the member loads.
#include <Eigen/Sparse>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "mechanics/frame_model.h"
#include "mechanics/load_set.h"
#include "mechanics/member_matrices.h"

namespace kaldex::mechanics {

struct Freedoms {
    // index[joint][direction]: the equation of a free freedom (0 .. count-1), -1 when fixed.
    std::vector<std::array<int, 3>> index;
    int count = 0;
    // The six equations of a member's ends (X, Y, rotation at J, then at K), -1 where fixed.
    std::array<int, 6> of_member(const ModelMember& m) const;
    // "joint 4, rotation": where equation i is.
    std::string name(const FrameModel& model, int i) const;
};

// Free freedoms numbered joint by joint, X, Y, rotation.
Freedoms number_freedoms(const FrameModel& model);

using MemberMatrixOf = std::function<Matrix6(int member)>;
// Sum of every member's global matrix over the free freedoms (both triangles stored).
Eigen::SparseMatrix<double> assemble(const FrameModel& model, const Freedoms& freedoms,
                                     const MemberMatrixOf& global_matrix);
Eigen::SparseMatrix<double> elastic_stiffness(const FrameModel& model, const Freedoms& freedoms);

// The member's forces at its ends, held fixed, in member axes and the chain's convention (forces
// on the member from its joints), released moments let go: the fixed-end actions.
Vector6 fixed_end_forces(const ModelMember& m, const MemberLoading& loads);
// Joint loads plus the consistent nodal loads of every member (minus its fixed-end forces turned
// onto the global axes), over the free freedoms.
Eigen::VectorXd load_vector(const FrameModel& model, const Freedoms& freedoms,
                            const LoadSet& loads);

}  // namespace kaldex::mechanics
