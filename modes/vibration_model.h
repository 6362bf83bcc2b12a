#pragma once
// The frame of a vibration run over numbered freedoms: the project's joints first, then the
// joints inside members that carry their own mass when those are divided (never a member
// released at both ends), so that the project's numbering stays as it is.
#include <array>
#include <vector>

#include "mechanics/frame_model.h"
#include "mechanics/vibration_frame.h"
#include "modes/frame_masses.h"

namespace kaldex::modes {

struct VibrationModel {
    mechanics::VibrationFrame frame;
    // Per joint (the project's, then the added ones): where it stands and its three freedoms
    // X, Y, rotation (-1 where fixed).
    std::vector<std::array<double, 2>> positions;
    std::vector<std::array<int, 3>> freedoms;
    int project_joints = 0;
    // Per project member: the joints along it from J to K (its ends included).
    std::vector<std::vector<int>> joints_along;
};

// `divide` pieces for every member with mass of its own (1: none divided).
VibrationModel vibration_model(const mechanics::FrameModel& model, const FrameMasses& masses,
                               mechanics::MemberMass member_mass, int divide);

// 1 on every X (or Y) freedom: how the frame moves with the ground along X (Y).
Eigen::VectorXd ground_motion(const VibrationModel& model, int direction);

}  // namespace kaldex::modes
