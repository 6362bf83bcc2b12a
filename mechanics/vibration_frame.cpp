/*
 * Turns a frame's elements and joint masses into the sparse matrices K and M. Both builders follow
 * one path: an element's 6 by 6 matrix is formed in member axes, turned to global axes with its
 * cos and sin, and scattered as triplets over its freedom numbers. Triplets that fall on the same
 * entry are summed when the matrix is made, so elements meeting at a joint add up there.
 */
#include "mechanics/vibration_frame.h"

namespace kaldex::mechanics {

namespace {

using Triplets = std::vector<Eigen::Triplet<double>>;

// A negative freedom drops its whole row and column, which holds that movement at zero.
void scatter(const VibrationElement& e, const MemberMatrix& global, Triplets& out) {
    for (std::size_t r = 0; r < 6; ++r) {
        if (e.freedoms[r] < 0) continue;
        for (std::size_t c = 0; c < 6; ++c) {
            const double value = global(static_cast<Eigen::Index>(r), static_cast<Eigen::Index>(c));
            if (e.freedoms[c] >= 0 && value != 0)
                out.emplace_back(e.freedoms[r], e.freedoms[c], value);
        }
    }
}

Eigen::SparseMatrix<double> matrix_of(int freedoms, const Triplets& entries) {
    Eigen::SparseMatrix<double> a(freedoms, freedoms);
    a.setFromTriplets(entries.begin(), entries.end());
    return a;
}

}  // namespace

MemberMatrix member_stiffness_local(double length, double ea, double ei) {
    const double l = length;
    MemberMatrix k = MemberMatrix::Zero();
    k(0, 0) = k(3, 3) = ea / l;
    k(0, 3) = k(3, 0) = -ea / l;
    const int v[4] = {1, 2, 4, 5};
    // The terms are written times L³/EI, so one division serves them all: with L = 2 the entry 4L²
    // = 16 over L³ = 8 gives 2EI, which is 4EI/L. L must not be zero.
    const double b[4][4] = {{12, 6 * l, -12, 6 * l},
                            {6 * l, 4 * l * l, -6 * l, 2 * l * l},
                            {-12, -6 * l, 12, -6 * l},
                            {6 * l, 2 * l * l, -6 * l, 4 * l * l}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) k(v[r], v[c]) = ei * b[r][c] / (l * l * l);
    }
    return k;
}

Eigen::SparseMatrix<double> stiffness_matrix(const VibrationFrame& frame) {
    Triplets entries;
    for (const VibrationElement& e : frame.elements) {
        const MemberMatrix k = member_stiffness_local(e.length, e.ea, e.ei);
        // Releases act on J and K in member axes, so they come before the turn to global axes.
        const MemberMatrix released =
            released_matrix_local(k, e.length, e.released_j, e.released_k);
        scatter(e, member_matrix_global(released, e.cos, e.sin), entries);
    }
    return matrix_of(frame.freedoms, entries);
}

Eigen::SparseMatrix<double> mass_matrix(const VibrationFrame& frame) {
    Triplets entries;
    // An empty vector adds nothing; a longer one than the frame's freedoms would index outside the
    // matrix.
    for (Eigen::Index i = 0; i < frame.lumped.size(); ++i) {
        if (frame.lumped(i) != 0) entries.emplace_back(i, i, frame.lumped(i));
    }
    for (const VibrationElement& e : frame.elements) {
        if (e.mass_per_length == 0) continue;
        MemberMatrix m;
        if (frame.member_mass == MemberMass::consistent) {
            m = released_matrix_local(consistent_mass_local(e.mass_per_length, e.length), e.length,
                                      e.released_j, e.released_k);
        } else {
            m = lumped_mass_local(e.mass_per_length, e.length);
        }
        scatter(e, member_matrix_global(m, e.cos, e.sin), entries);
    }
    return matrix_of(frame.freedoms, entries);
}

}  // namespace kaldex::mechanics
