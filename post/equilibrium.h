#pragma once
// The balance of one analysed case: applied loads (joint loads and the resultants of the member
// loads) plus support reactions, in X, Y and moment about the origin, and the largest unbalance
// at a free degree of freedom of any joint (its joint load against the member end-actions).
#include "common/project_results.h"

namespace kaldex::post {

inline constexpr double kEquilibriumTolerance = 1e-3;

struct EquilibriumCheck {
    int case_index = 0;
    double residual_x = 0, residual_y = 0, residual_m = 0;  // absolute, force and force*length
    // Relative to the largest force (or moment about the origin) among the case's loads and
    // reactions; 0 when the case has none.
    double relative_x = 0, relative_y = 0, relative_m = 0;
    double largest_force = 0, largest_moment = 0;
    // The largest unbalance of a free force component at a joint (0 joint when none) and of a
    // free moment, absolute and relative to the same scales.
    int force_joint = 0;
    double joint_force_residual = 0, joint_force_relative = 0;
    int moment_joint = 0;
    double joint_moment_residual = 0, joint_moment_relative = 0;
    bool flagged = false;  // a relative residual above kEquilibriumTolerance
};

EquilibriumCheck equilibrium_check(const Geometry& g, const CaseResults& c);

}  // namespace kaldex::post
