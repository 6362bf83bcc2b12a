#pragma once
// The frame of a vibration run on the mechanics layer: the members that carry their own mass
// divided into pieces when asked (never a member released at both ends), the project's joints
// first and those inside members after them, so that the project's numbering stays as it is;
// the freedoms numbered, each piece's mass per length and the masses at the joints.
#include <Eigen/Sparse>
#include <array>
#include <vector>

#include "mechanics/assembly.h"
#include "mechanics/frame_model.h"
#include "mechanics/mass_matrix.h"
#include "mechanics/member_divisions.h"
#include "modes/frame_masses.h"

namespace kaldex::modes {

struct VibrationModel {
    mechanics::DividedModel divided;
    mechanics::Freedoms freedoms;
    std::vector<double> mass_per_length;           // per piece
    std::vector<std::array<double, 3>> at_joints;  // per joint: X, Y, rotation
    mechanics::MemberMass member_mass = mechanics::MemberMass::lumped;
    int project_joints = 0;
    // Per project member: the joints along it from J to K (its ends included).
    const std::vector<std::vector<int>>& joints_along() const { return divided.joints_along; }
};

// `divide` pieces for every member with mass of its own (1: none divided).
VibrationModel vibration_model(const mechanics::FrameModel& model, const FrameMasses& masses,
                               mechanics::MemberMass member_mass, int divide);

Eigen::SparseMatrix<double> stiffness_matrix(const VibrationModel& model);
Eigen::SparseMatrix<double> mass_matrix(const VibrationModel& model);

// 1 on every X (or Y) freedom: how the frame moves with the ground along X (Y).
Eigen::VectorXd ground_motion(const VibrationModel& model, int direction);

}  // namespace kaldex::modes
