#pragma once
// The frame as the double-precision analyses see it: joints with their restraints, members with
// their end joints, stiffness data, releases and axes. Built from the project's geometry with
// the units the analysis chain uses (lengths in m or ft, forces in kgf or lb), so that every
// result is in the units of the stored results.
#include <array>
#include <string>
#include <vector>

#include "common/geometry.h"

namespace kaldex::mechanics {

struct ModelJoint {
    double x = 0, y = 0;
    std::array<bool, 3> fixed{false, false, false};  // X, Y, rotation
};

struct ModelMember {
    int j = 0, k = 0;  // end joints, 0-based
    double e = 0;      // per square length unit
    double area = 0, inertia = 0;
    bool released_j = false, released_k = false;
    Axes<double> axes;
    int project_member = 0;  // the project's member it is (or is a piece of), 0-based
    double ea() const { return e * area; }
    double ei() const { return e * inertia; }
};

struct FrameModel {
    std::vector<ModelJoint> joints;
    std::vector<ModelMember> members;
    // Joints 0 .. project_joints-1 are the project's joints 1 .. NJ; any after them were added
    // inside members (member_divisions.h).
    int project_joints = 0;
};

// `e` is Young's modulus per square length unit as the analysis multiplies areas and inertias by
// (ProjectResults::e: the file's value times the units factor).
FrameModel frame_model(const Geometry& g, double e);

// "joint 4" for a project joint, "a joint inside member 7" for one added by a division; the
// name a refusal gives a place by.
std::string joint_name(const FrameModel& model, int joint);

}  // namespace kaldex::mechanics
