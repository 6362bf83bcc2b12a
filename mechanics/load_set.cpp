/*
 * Turns a case's stored loads into a LoadSet and adds such sets with factors. combination_loads
 * picks the cases with a nonzero factor, converts each through case_loads, and hands sets and
 * factors to combine in matching order. Entries follow the model's joints and members by index, so
 * sets can be added only when their sizes agree.
 */
#include "mechanics/load_set.h"

#include <stdexcept>

namespace kaldex::mechanics {

LoadSet empty_loads(const FrameModel& model) {
    LoadSet out;
    out.joints.resize(model.joints.size());
    out.members.resize(model.members.size());
    return out;
}

MemberLoading member_loading(const MemberLoads& loads) {
    MemberLoading out;
    for (const MemberLineLoad& l : loads.lines) {
        out.lines.push_back({l.x1, l.x2, l.qx1, l.qx2, l.qy1, l.qy2});
    }
    for (const MemberPointLoad& p : loads.points) out.points.push_back({p.x, p.px, p.py});
    out.thermal_strain = loads.thermal_strain;
    out.thermal_curvature = loads.thermal_curvature;
    return out;
}

LoadSet case_loads(const FrameModel& model, const CaseResults& c) {
    // A divided model takes its loads through divided_loads: the case's records load members.
    if (model.members.size() != c.member_loads.size() ||
        model.joints.size() != static_cast<std::size_t>(model.project_joints)) {
        throw std::invalid_argument("a case's loads belong on the undivided model");
    }
    LoadSet out = empty_loads(model);
    // Records for the same joint add up: v = -3 and v = -2 on joint 4 leave y = -5 at index 3.
    for (const JointLoad& jl : c.joint_loads) {
        JointLoading& j = out.joints.at(static_cast<std::size_t>(jl.joint - 1));
        j.x += jl.h;
        j.y += jl.v;
        j.moment += jl.m;
    }
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const int source = model.members[m].project_member;
        out.members[m] = member_loading(c.member_loads.at(static_cast<std::size_t>(source)));
    }
    return out;
}

LoadSet combine(std::span<const LoadSet> sets, std::span<const double> factors) {
    if (sets.size() != factors.size()) {
        throw std::invalid_argument("a combination needs one factor per load set");
    }
    LoadSet out;
    // There is no set to take sizes from, so the result has no joints or members at all.
    // combination_loads returns empty_loads instead, which keeps the model's sizes.
    if (sets.empty()) return out;
    out.joints.resize(sets[0].joints.size());
    out.members.resize(sets[0].members.size());
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const double f = factors[s];
        // Skipping comes before the size check, so a set with a zero factor is not compared and
        // leaves no zero loads in the lists.
        if (f == 0) continue;
        const LoadSet& in = sets[s];
        if (in.joints.size() != out.joints.size() || in.members.size() != out.members.size()) {
            throw std::invalid_argument("load sets of different models combined");
        }
        for (std::size_t j = 0; j < in.joints.size(); ++j) {
            out.joints[j].x += f * in.joints[j].x;
            out.joints[j].y += f * in.joints[j].y;
            out.joints[j].moment += f * in.joints[j].moment;
        }
        for (std::size_t m = 0; m < in.members.size(); ++m) {
            const MemberLoading& a = in.members[m];
            MemberLoading& b = out.members[m];
            // Line and point loads may lie anywhere along the member, so they are appended with
            // only their intensities scaled, while strain and curvature are single values and add.
            // Factors 1.2 and 1.6 on strains 1e-4 and 2e-4 give 4.4e-4, but one line load in each
            // set stays two.
            for (const LineLoad& l : a.lines) {
                b.lines.push_back({l.x1, l.x2, f * l.qx1, f * l.qx2, f * l.qy1, f * l.qy2});
            }
            for (const PointLoad& p : a.points) b.points.push_back({p.x, f * p.px, f * p.py});
            b.thermal_strain += f * a.thermal_strain;
            b.thermal_curvature += f * a.thermal_curvature;
        }
    }
    return out;
}

LoadSet combination_loads(const FrameModel& model, const ProjectResults& p, const Combination& c) {
    std::vector<LoadSet> sets;
    std::vector<double> factors;
    for (const CaseResults& r : p.cases) {
        // case_index counts from 1. A case beyond the end of the factor list throws here instead
        // of counting as zero.
        const float f = c.factors.at(static_cast<std::size_t>(r.case_index - 1));
        if (f == 0) continue;
        sets.push_back(case_loads(model, r));
        factors.push_back(f);
    }
    if (sets.empty()) return empty_loads(model);
    return combine(sets, factors);
}

}  // namespace kaldex::mechanics
