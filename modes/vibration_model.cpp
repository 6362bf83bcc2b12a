/*
 * Joins the frame and its masses into one model whose members are divided and whose freedoms are
 * numbered once. The stiffness matrix, the mass matrix and the ground motion are then all taken
 * from that model, so their rows refer to the same freedoms.
 */
#include "modes/vibration_model.h"

namespace kaldex::modes {

VibrationModel vibration_model(const mechanics::FrameModel& model, const FrameMasses& masses,
                               mechanics::MemberMass member_mass, int divide) {
    VibrationModel out;
    out.member_mass = member_mass;
    out.project_joints = model.project_joints;
    std::vector<int> pieces;
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        // A member without mass stays whole: joints inside it would only add freedoms that carry
        // no mass.
        pieces.push_back(masses.mass_per_length[m] > 0 ? divide : 1);
    }
    out.divided = mechanics::divide_members(model, pieces);
    out.freedoms = mechanics::number_freedoms(out.divided.model);
    for (const mechanics::Piece& p : out.divided.pieces) {
        out.mass_per_length.push_back(masses.mass_per_length[static_cast<std::size_t>(p.member)]);
    }
    // Joints inside members keep zero here. The project's joints come first in the divided model,
    // so the same index j serves both lists.
    out.at_joints.assign(out.divided.model.joints.size(), {0, 0, 0});
    for (std::size_t j = 0; j < masses.joints.size(); ++j) {
        const JointMasses& jm = masses.joints[j];
        // The joint's self mass is left out on purpose: the members' own mass already enters
        // through mass_per_length and would count twice.
        out.at_joints[j] = {jm.loads + jm.extra_x, jm.loads + jm.extra_y, jm.rotational};
    }
    return out;
}

Eigen::SparseMatrix<double> stiffness_matrix(const VibrationModel& model) {
    return mechanics::elastic_stiffness(model.divided.model, model.freedoms);
}

Eigen::SparseMatrix<double> mass_matrix(const VibrationModel& model) {
    return mechanics::mass_matrix(model.divided.model, model.freedoms, model.mass_per_length,
                                  model.member_mass, model.at_joints);
}

Eigen::VectorXd ground_motion(const VibrationModel& model, int direction) {
    Eigen::VectorXd r = Eigen::VectorXd::Zero(model.freedoms.count);
    for (const std::array<int, 3>& f : model.freedoms.index) {
        const int i = f[static_cast<std::size_t>(direction)];
        // A negative index has no row in the vector and is passed over.
        if (i >= 0) r(i) = 1;
    }
    return r;
}

}  // namespace kaldex::modes
