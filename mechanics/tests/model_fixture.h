#pragma once
// Small frames typed in by hand for the closed-form tests: joints by coordinates and the
// freedoms they hold, members by their end joints with one EA and EI for all.
#include <initializer_list>

#include "mechanics/frame_model.h"
#include "mechanics/load_set.h"

namespace kaldex::mechanics::testing {

inline constexpr std::array<bool, 3> kFree{false, false, false};
inline constexpr std::array<bool, 3> kFixed{true, true, true};
inline constexpr std::array<bool, 3> kPinned{true, true, false};
inline constexpr std::array<bool, 3> kRoller{false, true, false};  // held in Y only

struct HandMember {
    int j, k;
    bool released_j = false, released_k = false;
};

// E is 1: EA and EI are the area and the inertia.
inline FrameModel hand_frame(std::initializer_list<ModelJoint> joints,
                             std::initializer_list<HandMember> members, double ea, double ei) {
    FrameModel f;
    f.joints = joints;
    f.project_joints = static_cast<int>(f.joints.size());
    int n = 0;
    for (const HandMember& h : members) {
        ModelMember m;
        m.j = h.j;
        m.k = h.k;
        m.e = 1;
        m.area = ea;
        m.inertia = ei;
        m.released_j = h.released_j;
        m.released_k = h.released_k;
        m.axes = member_axes<double>(f.joints[static_cast<std::size_t>(h.j)],
                                     f.joints[static_cast<std::size_t>(h.k)]);
        m.project_member = n++;
        f.members.push_back(m);
    }
    return f;
}

}  // namespace kaldex::mechanics::testing
