/*
 * Copies the project's joints and members, numbered from 1, into vectors that count from 0 in the
 * same order, so joint j becomes entry j - 1 and every member receives the one modulus passed in.
 */
#include "mechanics/frame_model.h"

namespace kaldex::mechanics {

FrameModel frame_model(const Geometry& g, double e) {
    FrameModel out;
    out.project_joints = g.nj();
    for (int j = 1; j <= g.nj(); ++j) {
        const Restraint r = g.restraint_of(j);
        ModelJoint mj;
        mj.x = g.joint(j).x;
        mj.y = g.joint(j).y;
        for (int d = 0; d < 3; ++d) mj.fixed[static_cast<std::size_t>(d)] = r.code[d] != 0;
        out.joints.push_back(mj);
    }
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        ModelMember mm;
        mm.j = mem.jj - 1;
        mm.k = mem.jk - 1;
        mm.e = e;
        mm.area = mem.area;
        mm.inertia = mem.inertia;
        mm.released_j = mem.release_j != 0;
        mm.released_k = mem.release_k != 0;
        mm.axes = member_axes<double>(g, m);
        mm.project_member = m - 1;
        out.members.push_back(mm);
    }
    return out;
}

std::string joint_name(const FrameModel& model, int joint) {
    // Joints past project_joints have no project number, so the first member touching one tells
    // the place. With project_joints = 4, index 3 reads "joint 4" and index 4 is searched for.
    if (joint < model.project_joints) return "joint " + std::to_string(joint + 1);
    for (const ModelMember& m : model.members) {
        if (m.j == joint || m.k == joint) {
            return "a joint inside member " + std::to_string(m.project_member + 1);
        }
    }
    return "joint " + std::to_string(joint + 1);
}

}  // namespace kaldex::mechanics
