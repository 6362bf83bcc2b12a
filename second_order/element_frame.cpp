/*
 * Divides the project's members into pieces with numbered freedoms, puts one load set on them and
 * brings a solved state back to the project's joints and members. divided_frame comes first and
 * settles the numbering; load_frame then gives the joint load vector and sets the elements' own
 * loads. The state found from those goes to project_state, which reads the same index table, where
 * -1 means no unknown in that direction. Project joints keep their positions at the head of the
 * divided model's joints.
 */
#include "second_order/element_frame.h"

#include "mechanics/assembly.h"
#include "mechanics/member_matrices.h"

namespace kaldex::second_order {

namespace {

using mechanics::ModelMember;
using mechanics::Vector6;

bool is_bar(const ModelMember& m) {
    return m.released_j && m.released_k;
}

// Every free direction of a joint is a freedom, but a rotation only where some piece holds it:
// a joint where every member is pinned has nothing to turn it.
std::vector<std::array<int, 3>> number_joints(const mechanics::FrameModel& model) {
    // Translations start as used, rotations as unused; one end that is not released switches a
    // joint's rotation on. A rotation numbered without any such end would be a row without
    // stiffness, and the equations could not be solved.
    std::vector<std::array<bool, 3>> used(model.joints.size(), {true, true, false});
    for (const ModelMember& m : model.members) {
        if (is_bar(m)) continue;
        if (!m.released_j) used[static_cast<std::size_t>(m.j)][2] = true;
        if (!m.released_k) used[static_cast<std::size_t>(m.k)][2] = true;
    }
    std::vector<std::array<int, 3>> index(model.joints.size(), {-1, -1, -1});
    int next = 0;
    for (std::size_t j = 0; j < model.joints.size(); ++j) {
        for (std::size_t d = 0; d < 3; ++d) {
            // Numbers run on without gaps: a joint with X and Y fixed and its rotation held by a
            // piece takes one number and keeps -1 in the other two places.
            if (used[j][d] && !model.joints[j].fixed[d]) index[j][d] = next++;
        }
    }
    return index;
}

}  // namespace

std::vector<int> pieces_of_members(const mechanics::FrameModel& model) {
    std::vector<int> pieces;
    pieces.reserve(model.members.size());
    for (const ModelMember& m : model.members) {
        pieces.push_back(is_bar(m)                        ? 1
                         : (m.released_j || m.released_k) ? kPiecesReleased
                                                          : kPiecesHeld);
    }
    return pieces;
}

DividedFrame divided_frame(const mechanics::FrameModel& model) {
    DividedFrame f;
    f.divided = mechanics::divide_members(model, pieces_of_members(model));
    f.index = number_joints(f.divided.model);
    // One past the highest joint freedom: with joint freedoms 0 to 11 the first released end gets
    // 12, so the index table stays valid.
    int next = 0;
    for (const auto& joint : f.index) {
        for (int i : joint) next = std::max(next, i + 1);
    }
    for (const ModelMember& m : f.divided.model.members) {
        mechanics::FrameElement e;
        e.member = m.project_member + 1;
        e.axes = m.axes;
        e.ea = m.ea();
        e.ei = m.ei();
        e.bar = is_bar(m);
        const auto& j = f.index[static_cast<std::size_t>(m.j)];
        const auto& k = f.index[static_cast<std::size_t>(m.k)];
        e.freedoms = {j[0], j[1], j[2], k[0], k[1], k[2]};
        if (e.bar) {
            e.freedoms[2] = e.freedoms[5] = -1;
        } else {
            // A released end turns on its own: a rotation that only this piece has.
            if (m.released_j) e.freedoms[2] = next++;
            if (m.released_k) e.freedoms[5] = next++;
        }
        f.frame.elements.push_back(e);
    }
    f.frame.freedoms = next;
    return f;
}

Eigen::VectorXd load_frame(DividedFrame& f, const mechanics::LoadSet& loads) {
    // Kept in the frame because member_stations reads the loads of each piece from it. A second
    // call replaces them and the equivalent loads, so finish with one state before loading the
    // next set.
    f.loads = mechanics::divided_loads(f.divided, loads);
    const mechanics::LoadSet& on_pieces = f.loads;
    Eigen::VectorXd p = Eigen::VectorXd::Zero(f.frame.freedoms);
    for (std::size_t j = 0; j < f.index.size(); ++j) {
        const mechanics::JointLoading& l = on_pieces.joints[j];
        const double values[3] = {l.x, l.y, l.moment};
        for (std::size_t d = 0; d < 3; ++d) {
            // A load in a fixed direction has no row here; project_state takes it off the reaction
            // instead.
            if (f.index[j][d] >= 0) p(f.index[j][d]) += values[d];
        }
    }
    for (std::size_t i = 0; i < f.frame.elements.size(); ++i) {
        mechanics::FrameElement& e = f.frame.elements[i];
        // The released ends have freedoms of their own: the loads are those of the held piece,
        // and the freedom lets the moment go. A bar has no such freedom and takes them let go.
        ModelMember held = f.divided.model.members[i];
        if (!e.bar) held.released_j = held.released_k = false;
        // Fixed-end forces hold the ends still under the load; reversed, they are what the load
        // puts on the joints.
        e.equivalent_loads = -mechanics::fixed_end_forces(held, on_pieces.members[i]);
    }
    return p;
}

std::vector<std::array<double, 3>> joint_values(const DividedFrame& f, const Eigen::VectorXd& u) {
    const auto joints = static_cast<std::size_t>(f.divided.model.project_joints);
    std::vector<std::array<double, 3>> out(joints, {0, 0, 0});
    for (std::size_t j = 0; j < joints; ++j) {
        for (std::size_t d = 0; d < 3; ++d) {
            if (f.index[j][d] >= 0) out[j][d] = u(f.index[j][d]);
        }
    }
    return out;
}

ProjectState project_state(const DividedFrame& f, const mechanics::LoadSet& loads,
                           const mechanics::FrameState& s) {
    ProjectState out;
    out.displacements = joint_values(f, s.displacements);
    const auto joints = static_cast<std::size_t>(f.divided.model.project_joints);
    out.reactions.assign(joints, {0, 0, 0});
    // The supports hold what the pieces take from a joint less what is loaded on it.
    for (std::size_t i = 0; i < f.frame.elements.size(); ++i) {
        const ModelMember& m = f.divided.model.members[i];
        const Vector6 g = mechanics::to_global(s.end_forces[i], m.axes);
        for (int end = 0; end < 2; ++end) {
            const auto j = static_cast<std::size_t>(end == 0 ? m.j : m.k);
            if (j >= joints) continue;
            for (std::size_t d = 0; d < 3; ++d)
                out.reactions[j][d] += g(3 * end + static_cast<int>(d));
        }
    }
    for (std::size_t j = 0; j < joints; ++j) {
        const mechanics::JointLoading& l = loads.joints[j];
        const double values[3] = {l.x, l.y, l.moment};
        for (std::size_t d = 0; d < 3; ++d) {
            // Pieces that take 12 from a fixed joint loaded with -3 leave a reaction of 12 - (-3)
            // = 15. In a free direction there is no support to hold anything, so zero is written.
            out.reactions[j][d] =
                f.divided.model.joints[j].fixed[d] ? out.reactions[j][d] - values[d] : 0;
        }
    }
    for (const auto& pieces : f.divided.pieces_of) {
        Vector6 a;
        // J end of the first piece and K end of the last: pieces_of must list at least one piece
        // per member, from J to K. A bar gives both ends from its single piece.
        a << s.end_forces[static_cast<std::size_t>(pieces.front())].head<3>(),
            s.end_forces[static_cast<std::size_t>(pieces.back())].tail<3>();
        out.end_actions.push_back(a);
    }
    return out;
}

}  // namespace kaldex::second_order
