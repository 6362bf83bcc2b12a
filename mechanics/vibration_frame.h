#pragma once
// A plane frame ready for its natural vibration: straight elements over numbered freedoms, each
// with its stiffness (EA, EI, releases) and the mass it carries along its length, and the masses
// lumped at the joints; and the stiffness and mass matrices assembled from it.
#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <array>
#include <vector>

#include "mechanics/mass_matrix.h"

namespace kaldex::mechanics {

struct VibrationElement {
    // u, v, rz at J then at K (global axes), as freedom numbers; -1 for a restrained one.
    std::array<int, 6> freedoms{};
    double length = 1, cos = 1, sin = 0;
    double ea = 0, ei = 0;
    double mass_per_length = 0;
    bool released_j = false, released_k = false;
};

enum class MemberMass { lumped, consistent };

struct VibrationFrame {
    int freedoms = 0;
    std::vector<VibrationElement> elements;
    Eigen::VectorXd lumped;  // the masses at the joints, one per freedom
    MemberMass member_mass = MemberMass::lumped;
};

// The elastic stiffness of a straight member in member axes: EA/L along, the cubic bending
// terms of EI across (McGuire, Gallagher and Ziemian, Matrix Structural Analysis, eq. 4.34).
MemberMatrix member_stiffness_local(double length, double ea, double ei);

Eigen::SparseMatrix<double> stiffness_matrix(const VibrationFrame& frame);
// The joints' lumped masses plus each element's own mass (lumped or consistent as the frame
// says; a consistent one taken over the shapes of its releases).
Eigen::SparseMatrix<double> mass_matrix(const VibrationFrame& frame);

}  // namespace kaldex::mechanics
