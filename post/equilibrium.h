#pragma once
// The balance of one analysed case: applied loads (joint loads and the resultants of the member
// loads) plus support reactions, in X, Y and moment about the origin, and the largest unbalance
// at a free degree of freedom of any joint (its joint load against the member end-actions).
#include <vector>

#include "common/project_results.h"

namespace kaldex::post {

inline constexpr double kEquilibriumTolerance = 1e-3;

struct EquilibriumCheck {
    int case_index = 0;
    double residual_x = 0, residual_y = 0, residual_m = 0;  // absolute, force and force*length
    // Relative to the scales below; 0 when the case has no forces at all.
    double relative_x = 0, relative_y = 0, relative_m = 0;
    // The largest force among the case's loads and reactions, widened to what rounding in the
    // analysis is proportional to: the forces a restrained temperature change gives (EA*strain,
    // EI*curvature/L) and a couple over the frame's size; the largest moment about the origin,
    // widened to that force times the frame's size and the restrained thermal moment.
    double largest_force = 0, largest_moment = 0;
    // The largest unbalance of a free force component at a joint (joint 0 when none), relative
    // to the force scale, and of a free moment, relative to the largest member end moment,
    // joint moment, restrained thermal moment or force scale times the longest member.
    int force_joint = 0;
    double joint_force_residual = 0, joint_force_relative = 0;
    int moment_joint = 0;
    double joint_moment_residual = 0, joint_moment_relative = 0;
    bool flagged = false;  // a relative residual above kEquilibriumTolerance
};

// `e` is Young's modulus per square length unit (ProjectResults::e), for the thermal scales.
EquilibriumCheck equilibrium_check(const Geometry& g, const CaseResults& c, float e = 0);

// The check of every analysed case of the project (in the order of p.cases) with the project's
// own modulus: what every output that shows the balance of a case shows.
std::vector<EquilibriumCheck> equilibrium_checks(const ProjectResults& p);

}  // namespace kaldex::post
