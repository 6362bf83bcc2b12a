/*
 * Builds the mass matrix of a frame over its free freedoms. Each member's mass is formed in its
 * own axes, lumped or consistent, and turned onto the global axes inside the callback that
 * assemble runs. For consistent mass, end releases are worked in before that turn, while rotation
 * still has its local row. Joint masses are then added on the diagonal.
 */
#include "mechanics/mass_matrix.h"

namespace kaldex::mechanics {

Matrix6 lumped_mass_local(double mass_per_length, double length) {
    // For 2 per unit length over length 6, half is 6, so each direction carries 12 in total. The
    // rotational rows stay zero, which leaves this matrix singular by itself.
    const double half = mass_per_length * length / 2;
    Matrix6 m = Matrix6::Zero();
    for (int end : {0, 3}) {
        m(end, end) = half;
        m(end + 1, end + 1) = half;
    }
    return m;
}

Matrix6 consistent_mass_local(double mass_per_length, double length) {
    const double total = mass_per_length * length;
    const double l = length;
    Matrix6 m = Matrix6::Zero();
    // Axial: linear shapes.
    m(0, 0) = m(3, 3) = total / 3;
    m(0, 3) = m(3, 0) = total / 6;
    // Transverse: the cubic (Hermite) shapes.
    const int v[4] = {1, 2, 4, 5};
    // A check on any change: moving both ends sideways by 1 without rotation must give the whole
    // mass, and (156 + 54 + 54 + 156) / 420 = 1. The axial terms do the same with 1/3 + 1/6 + 1/6
    // + 1/3.
    const double b[4][4] = {{156, 22 * l, 54, -13 * l},
                            {22 * l, 4 * l * l, 13 * l, -3 * l * l},
                            {54, 13 * l, 156, -22 * l},
                            {-13 * l, -3 * l * l, -22 * l, 4 * l * l}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m(v[r], v[c]) = total * b[r][c] / 420;
    }
    return m;
}

Matrix6 released_mass_local(const Matrix6& mass, double length, bool released_j, bool released_k) {
    std::vector<int> released;
    if (released_j) released.push_back(2);
    if (released_k) released.push_back(5);
    if (released.empty()) return mass;
    // The released rotations r follow the rest: k_rr r + k_ro o = 0, so r = -k_rr⁻¹ k_ro o, with
    // k the bending stiffness of the unreleased member (EI = 1: its size does not change the
    // shapes).
    const Matrix6 elastic = elastic_stiffness_local(0, 1, length, false, false);
    const int n = static_cast<int>(released.size());
    Eigen::MatrixXd k_rr(n, n);
    Eigen::MatrixXd k_ro(n, 6);
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) k_rr(a, b) = elastic(released[a], released[b]);
        k_ro.row(a) = elastic.row(released[a]);
        // The released columns already stand in k_rr, so they are cleared here or they would count
        // twice. Keeping six columns lets each solved row drop straight into t.
        for (int b = 0; b < n; ++b) k_ro(a, released[b]) = 0;
    }
    const Eigen::MatrixXd follow = -k_rr.ldlt().solve(k_ro);
    Matrix6 t = Matrix6::Identity();
    // This replaces the identity row, so a released rotation no longer depends on itself and its
    // column in t is zero. With only J released, the rotation at K enters with -(2/L) / (4/L) =
    // -0.5.
    for (int a = 0; a < n; ++a) t.row(released[a]) = follow.row(a);
    return t.transpose() * mass * t;
}

Eigen::SparseMatrix<double> mass_matrix(const FrameModel& model, const Freedoms& freedoms,
                                        const std::vector<double>& per_length, MemberMass kind,
                                        const std::vector<std::array<double, 3>>& at_joints) {
    const Eigen::SparseMatrix<double> members = assemble(model, freedoms, [&](int m) -> Matrix6 {
        const ModelMember& mem = model.members[static_cast<std::size_t>(m)];
        // per_length is indexed without a check, so it needs an entry for every member of the
        // model.
        const double q = per_length[static_cast<std::size_t>(m)];
        const double l = mem.axes.length;
        const Matrix6 local = kind == MemberMass::consistent
                                  ? released_mass_local(consistent_mass_local(q, l), l,
                                                        mem.released_j, mem.released_k)
                                  : lumped_mass_local(q, l);
        return to_global(local, mem.axes);
    });
    std::vector<Eigen::Triplet<double>> joints;
    for (std::size_t j = 0; j < at_joints.size(); ++j) {
        for (std::size_t d = 0; d < 3; ++d) {
            const int i = freedoms.index[j][d];
            // Mass on a fixed freedom is dropped, since it has no equation. at_joints may be empty
            // or short, and joints past its end get no added mass, but it must not be longer than
            // the joint list.
            if (i >= 0 && at_joints[j][d] != 0) joints.emplace_back(i, i, at_joints[j][d]);
        }
    }
    Eigen::SparseMatrix<double> lumped(freedoms.count, freedoms.count);
    lumped.setFromTriplets(joints.begin(), joints.end());
    return members + lumped;
}

}  // namespace kaldex::mechanics
