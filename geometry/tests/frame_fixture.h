/*
 * Turns a short sketch of joints, members and restraints into a Geometry, adding fixed general
 * data and one 30 by 50 rectangular section.
 */
#pragma once
// Small frames written out in a line or two, for the tests of the geometry programs.
#include <initializer_list>
#include <utility>

#include "common/geometry.h"

namespace kaldex::test {

// An initializer_list does not own its elements, so write the sketch inside the call to frame()
// rather than returning it from a function.
struct FrameSketch {
    std::initializer_list<std::pair<float, float>> joints;
    std::initializer_list<std::pair<int, int>> members;
    std::initializer_list<Restraint> restraints;
    std::initializer_list<PinnedMember> pinned = {};
};

inline Geometry frame(const FrameSketch& f) {
    Geometry g;
    g.name = "TEST FRAME";
    g.date = "TODAY";
    g.e = 250000;
    for (auto [x, y] : f.joints) g.joints.push_back({x, y});
    for (auto [jj, jk] : f.members) {
        Member m;
        m.jj = jj;
        m.jk = jk;
        g.members.push_back(m);
    }
    g.restraints = f.restraints;
    g.pinned = f.pinned;
    g.rectangular = {{30, 50}};
    return g;
}

// Left-out codes mean fixed; a pinned support is fixed(j, 1, 1, 0).
inline Restraint fixed(int joint, int x = 1, int y = 1, int rotation = 1) {
    Restraint r;
    r.joint = joint;
    r.code[0] = x;
    r.code[1] = y;
    r.code[2] = rotation;
    return r;
}

}  // namespace kaldex::test
