/*
 * Builds the load vector of a case in two passes: the records first settle the fixed-end actions
 * of the members, which are then turned to global axes and subtracted from the joint loads. The
 * second pass must wait for the first, since a later record can still replace or add to a member's
 * values. in_equation_order afterwards rearranges a finished vector by equation number.
 */
#include "analysis/load_vector.h"

#include <cmath>
#include <cstdlib>

#include "analysis/fixed_end_actions.h"
#include "analysis/member_stiffness.h"

namespace kaldex::analysis {

CaseActions case_actions(const Geometry& g, float e, const std::vector<JointLoad>& joints,
                         const std::vector<LoadGroupRecord>& records, bool temperature,
                         const std::function<void(int)>& on_member) {
    CaseActions out;
    out.load.assign(static_cast<std::size_t>(3 * g.nj()), 0.0f);
    out.fixed_end.assign(static_cast<std::size_t>(g.nm()), SixValues{});
    for (const JointLoad& j : joints) {
        // Joints count from 1 and take three slots each: joint 2 fills indices 3, 4 and 5.
        out.load[static_cast<std::size_t>(3 * j.joint - 3)] = j.h;
        out.load[static_cast<std::size_t>(3 * j.joint - 2)] = j.v;
        out.load[static_cast<std::size_t>(3 * j.joint - 1)] = j.m;
    }

    int counted = 0;
    // Zero is no member number, so the first record with members opens a new group.
    int previous_first = 0;
    for (const LoadGroupRecord& r : records) {
        if (r.members.empty()) continue;
        const bool new_group = r.members.front() != previous_first;
        for (int entry : r.members) {
            // The sign only marks a mirrored entry: both 4 and -4 belong to index 3.
            const int m = std::abs(entry);
            SixValues& fe = out.fixed_end[static_cast<std::size_t>(m - 1)];
            const MemberEnds ends = member_ends(g, m);
            if (temperature) {
                const Member& mem = g.member(m);
                fe = thermal_actions(r.thermal, e, g.alpha, mem.area, mem.inertia, ends, entry < 0);
            } else if (auto acts = record_actions(r, entry, ends)) {
                // A vertical-load record comes first and replaces; its horizontal partner adds.
                if (r.horizontal()) {
                    for (int k = 0; k < 6; ++k) fe[k] += (*acts)[k];
                } else {
                    fe = *acts;
                }
            }
            if (new_group && on_member) on_member(++counted);
        }
        previous_first = r.members.front();
    }

    // Equivalent joint loads: the fixed-end actions turned to global axes, with opposite sign.
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        const Axes<float> axes = member_axes<float>(g, m);
        const float c = axes.cos, s = axes.sin;
        const SixValues& fe = out.fixed_end[static_cast<std::size_t>(m - 1)];
        const std::array<int, 6> p = member_freedoms(mem);
        auto f = [&](int i) -> float& { return out.load[static_cast<std::size_t>(p[i] - 1)]; };
        // For c = 0 and s = 1 the axial fe[0] is taken wholly from f(1), while the shear fe[1] is
        // added to f(0).
        f(0) -= fe[0] * c - fe[1] * s;
        f(1) -= fe[0] * s + fe[1] * c;
        f(2) -= fe[2];
        f(3) -= fe[3] * c - fe[4] * s;
        f(4) -= fe[3] * s + fe[4] * c;
        f(5) -= fe[5];
    }
    return out;
}

std::vector<float> in_equation_order(const std::vector<float>& by_freedom,
                                     const std::vector<int>& equation) {
    std::vector<float> out(by_freedom.size(), 0.0f);
    for (std::size_t i = 0; i < by_freedom.size(); ++i) {
        // Equation numbers start at 1 and must not repeat, or a value would be overwritten: {5, 6,
        // 7} with equations {2, 3, 1} becomes {7, 5, 6}.
        out[static_cast<std::size_t>(equation[i] - 1)] = by_freedom[i];
    }
    return out;
}

}  // namespace kaldex::analysis
