/*
 * Moves each joint's record to its new position and rewrites the joint numbers held by members,
 * restraints and joint loads. The band-reducing numbers are worked out from the member ends and
 * joint coordinates.
 */
#include "project_renumbering.h"

#include "band_renumbering.h"

namespace kaldex {

void renumber_project(ProjectModel& m, const std::vector<int>& number) {
    Geometry& g = m.geometry;
    auto renumbered = [&](int j) { return number.at(static_cast<std::size_t>(j)); };
    // A second list is needed: writing in place would overwrite joints not yet moved. With
    // number[1] = 3, joint 1 goes to index 2.
    std::vector<Joint> joints(g.joints.size());
    for (int j = 1; j <= g.nj(); ++j)
        joints.at(static_cast<std::size_t>(renumbered(j) - 1)) = g.joint(j);
    g.joints = std::move(joints);
    for (Member& mb : g.members) {
        mb.jj = renumbered(mb.jj);
        mb.jk = renumbered(mb.jk);
    }
    for (Restraint& r : g.restraints) r.joint = renumbered(r.joint);
    for (auto& lf : m.cases) {
        if (!lf) continue;
        for (JointLoad& j : lf->joints) j.joint = renumbered(j.joint);
    }
}

std::vector<int> band_reducing_numbers_of(const Geometry& g) {
    std::vector<EndJoints> ends;
    for (const Member& mb : g.members) ends.push_back({mb.jj, mb.jk});
    std::vector<JointPlace> places;
    for (const Joint& j : g.joints) places.push_back({j.x, j.y});
    return band_reducing_numbers(g.nj(), ends, places);
}

}  // namespace kaldex
