#include "mechanics/mass_matrix.h"

#include <vector>

#include "mechanics/vibration_frame.h"

namespace kaldex::mechanics {

MemberMatrix lumped_mass_local(double mass_per_length, double length) {
    const double half = mass_per_length * length / 2;
    MemberMatrix m = MemberMatrix::Zero();
    for (int end : {0, 3}) {
        m(end, end) = half;
        m(end + 1, end + 1) = half;
    }
    return m;
}

MemberMatrix consistent_mass_local(double mass_per_length, double length) {
    const double total = mass_per_length * length;
    const double l = length;
    MemberMatrix m = MemberMatrix::Zero();
    // Axial: linear shapes.
    m(0, 0) = m(3, 3) = total / 3;
    m(0, 3) = m(3, 0) = total / 6;
    // Transverse: the cubic (Hermite) shapes.
    const int v[4] = {1, 2, 4, 5};
    const double b[4][4] = {{156, 22 * l, 54, -13 * l},
                            {22 * l, 4 * l * l, 13 * l, -3 * l * l},
                            {54, 13 * l, 156, -22 * l},
                            {-13 * l, -3 * l * l, -22 * l, 4 * l * l}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m(v[r], v[c]) = total * b[r][c] / 420;
    }
    return m;
}

MemberMatrix released_matrix_local(const MemberMatrix& matrix, double length, bool released_j,
                                   bool released_k) {
    std::vector<int> released;
    if (released_j) released.push_back(2);
    if (released_k) released.push_back(5);
    if (released.empty()) return matrix;
    // The released rotations r follow the rest: k_rr r + k_ro o = 0, so r = -k_rr⁻¹ k_ro o, with
    // k the bending stiffness of the member (EI = 1: its size does not change the shapes).
    const MemberMatrix elastic = member_stiffness_local(length, 0, 1);
    const int n = static_cast<int>(released.size());
    Eigen::MatrixXd k_rr(n, n);
    Eigen::MatrixXd k_ro(n, 6);
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) k_rr(a, b) = elastic(released[a], released[b]);
        k_ro.row(a) = elastic.row(released[a]);
        for (int b = 0; b < n; ++b) k_ro(a, released[b]) = 0;
    }
    const Eigen::MatrixXd follow = -k_rr.ldlt().solve(k_ro);
    MemberMatrix t = MemberMatrix::Identity();
    for (int a = 0; a < n; ++a) {
        t.row(released[a]) = follow.row(a);
    }
    return t.transpose() * matrix * t;
}

MemberMatrix member_matrix_global(const MemberMatrix& local, double cos, double sin) {
    // Local freedoms from global ones: u = c X + s Y, v = -s X + c Y, rz unchanged.
    MemberMatrix t = MemberMatrix::Zero();
    for (int end : {0, 3}) {
        t(end, end) = cos;
        t(end, end + 1) = sin;
        t(end + 1, end) = -sin;
        t(end + 1, end + 1) = cos;
        t(end + 2, end + 2) = 1;
    }
    return t.transpose() * local * t;
}

}  // namespace kaldex::mechanics
