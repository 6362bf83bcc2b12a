#pragma once
// Member end-actions (fixed-end actions plus the member stiffness times its end displacements)
// and support reactions of one load case.
#include <functional>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"

namespace kaldex::analysis {

// End-actions in member axes of member m (L, c, s, A, I and releases as in the geometry file;
// a member released at both ends has no flexural stiffness). `dj` and `dk` are the X, Y and
// rotation displacements of joints JJ and JK; e is per m^2 (or ft^2).
SixValues member_end_actions(const Member& m, float e, const SixValues& fixed_end, const float* dj,
                             const float* dk);

// The solution in equation order expanded to degree-of-freedom order (restrained freedoms 0).
std::vector<float> displacements_by_freedom(const std::vector<float>& x_by_equation,
                                            const std::vector<int>& restraint_code, int nf);

// Joint displacements, member end-actions and support reactions of one case: a reaction is
// the sum of the end forces of the members meeting at the support, less the joint load
// applied there. `x` is the solution in equation order (3*NJ values); `on_member(m)` is called
// before member m is worked.
ResultsFile case_results(const Geometry& g, float e, const std::vector<float>& x,
                         const std::vector<JointLoad>& joint_loads,
                         const std::vector<SixValues>& fixed_end,
                         const std::function<void(int)>& on_member = {});

}  // namespace kaldex::analysis
