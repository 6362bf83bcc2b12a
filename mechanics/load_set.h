#pragma once
// The loads of one analysis in double precision: forces at the joints in global axes, and what
// each member carries in member axes (line loads, point loads, the free thermal strain and
// curvature) as common/member_loads gives them. A case's loads, or a factored sum of cases.
#include <span>
#include <vector>

#include "common/member_loads.h"
#include "common/project_results.h"
#include "mechanics/frame_model.h"

namespace kaldex::mechanics {

// Forces on the joint: X, Y (upward) and moment (counter-clockwise), as the load files store them.
struct JointLoading {
    double x = 0, y = 0, moment = 0;
};

// The member loads as common/member_loads.h defines them (member axes, distances from end J,
// forces on the member), in double.
using LineLoad = BasicLineLoad<double>;
using PointLoad = BasicPointLoad<double>;
using MemberLoading = BasicMemberLoads<double>;

struct LoadSet {
    std::vector<JointLoading> joints;    // one per model joint
    std::vector<MemberLoading> members;  // one per model member
};

// No loads on the model's joints and members.
LoadSet empty_loads(const FrameModel& model);
MemberLoading member_loading(const MemberLoads& loads);
// One analysed case of the project on the undivided model of its geometry.
LoadSet case_loads(const FrameModel& model, const CaseResults& c);
// sum of factor[i] * sets[i] (all over the same model).
LoadSet combine(std::span<const LoadSet> sets, std::span<const double> factors);
// A combination of ENVELOPE.INF: its factors over the project's analysed cases (a factor of a
// case without results is left out; combination_usable says whether that matters).
LoadSet combination_loads(const FrameModel& model, const ProjectResults& p, const Combination& c);

}  // namespace kaldex::mechanics
