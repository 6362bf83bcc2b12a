#pragma once
// A straight line of equal members along X for the vibration tests, assembled here from the
// member stiffness, with the supports given per end joint, so that the eigen solver and the member
// masses are tried on matrices whose modes are known in closed form.
#include <Eigen/Sparse>
#include <algorithm>
#include <array>
#include <vector>

#include "mechanics/mass_matrix.h"
#include "mechanics/vibration_frame.h"

namespace kaldex::mechanics::testing {

struct Line {
    int pieces = 1;
    double length = 1;  // of the whole line
    double ea = 1, ei = 1;
    std::array<bool, 3> fixed_first{true, true, true};  // u, v, rz of joint 0
    std::array<bool, 3> fixed_last{false, false, false};
};

// The free freedoms of the line: index of joint j's freedom d, or -1 when it is fixed.
inline std::vector<int> line_freedoms(const Line& line) {
    std::vector<int> out;
    int next = 0;
    for (int j = 0; j <= line.pieces; ++j) {
        for (int d = 0; d < 3; ++d) {
            const bool fixed = (j == 0 && line.fixed_first[static_cast<std::size_t>(d)]) ||
                               (j == line.pieces && line.fixed_last[static_cast<std::size_t>(d)]);
            out.push_back(fixed ? -1 : next++);
        }
    }
    return out;
}

// Assembles one 6x6 matrix per member over the free freedoms.
inline Eigen::SparseMatrix<double> assemble_line(const Line& line, const MemberMatrix& member) {
    const std::vector<int> freedom = line_freedoms(line);
    const int n = *std::max_element(freedom.begin(), freedom.end()) + 1;
    std::vector<Eigen::Triplet<double>> entries;
    for (int p = 0; p < line.pieces; ++p) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const int fr = freedom[static_cast<std::size_t>(3 * p + r)];
                const int fc = freedom[static_cast<std::size_t>(3 * p + c)];
                if (fr >= 0 && fc >= 0 && member(r, c) != 0)
                    entries.emplace_back(fr, fc, member(r, c));
            }
        }
    }
    Eigen::SparseMatrix<double> a(n, n);
    a.setFromTriplets(entries.begin(), entries.end());
    return a;
}

inline Eigen::SparseMatrix<double> line_stiffness(const Line& line) {
    const double l = line.length / line.pieces;
    return assemble_line(line, member_stiffness_local(l, line.ea, line.ei));
}

}  // namespace kaldex::mechanics::testing
