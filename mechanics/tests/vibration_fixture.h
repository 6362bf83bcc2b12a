#pragma once
// A straight line of equal members along X for the vibration tests, as a frame model with the
// supports given per end joint, so that the eigen solver and the member masses are tried on
// matrices whose modes are known in closed form.
#include <Eigen/Sparse>
#include <array>
#include <vector>

#include "mechanics/assembly.h"
#include "mechanics/frame_model.h"
#include "mechanics/mass_matrix.h"

namespace kaldex::mechanics::testing {

struct Line {
    int pieces = 1;
    double length = 1;  // of the whole line
    double ea = 1, ei = 1;
    std::array<bool, 3> fixed_first{true, true, true};  // X, Y, rotation of joint 0
    std::array<bool, 3> fixed_last{false, false, false};
};

inline FrameModel line_model(const Line& line) {
    FrameModel model;
    for (int j = 0; j <= line.pieces; ++j) {
        ModelJoint joint;
        joint.x = line.length * j / line.pieces;
        if (j == 0) joint.fixed = line.fixed_first;
        if (j == line.pieces) joint.fixed = line.fixed_last;
        model.joints.push_back(joint);
    }
    model.project_joints = line.pieces + 1;
    for (int p = 0; p < line.pieces; ++p) {
        ModelMember m;
        m.j = p;
        m.k = p + 1;
        m.e = 1;
        m.area = line.ea;
        m.inertia = line.ei;
        m.axes = {line.length / line.pieces, 1, 0};
        m.project_member = p;
        model.members.push_back(m);
    }
    return model;
}

// The line's stiffness and mass: the members' own mass per length, and masses at the joints.
struct LineMatrices {
    Freedoms freedoms;
    Eigen::SparseMatrix<double> stiffness, mass;
};

inline LineMatrices line_matrices(const Line& line, double per_length, MemberMass kind,
                                  const std::vector<std::array<double, 3>>& at_joints = {}) {
    const FrameModel model = line_model(line);
    LineMatrices out;
    out.freedoms = number_freedoms(model);
    out.stiffness = elastic_stiffness(model, out.freedoms);
    std::vector<std::array<double, 3>> joints = at_joints;
    joints.resize(model.joints.size(), {0, 0, 0});
    out.mass = mass_matrix(model, out.freedoms,
                           std::vector<double>(model.members.size(), per_length), kind, joints);
    return out;
}

}  // namespace kaldex::mechanics::testing
