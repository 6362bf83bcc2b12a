#pragma once
// Small frames built in memory for the vibration tests: joints, members of one section, the
// supports, with the derived values (lengths, cosines, releases) as the geometry file holds them.
#include <cmath>
#include <vector>

#include "common/geometry.h"

namespace kaldex::modes::testing {

struct FrameSketch {
    std::vector<Joint> joints;
    struct Bar {
        int j, k;
        bool released_j = false, released_k = false;
    };
    std::vector<Bar> members;
    std::vector<Restraint> restraints;
    float area = 0.01f, inertia = 8.33e-6f;
};

inline Geometry sketch_geometry(const FrameSketch& s) {
    Geometry g;
    g.joints = s.joints;
    g.restraints = s.restraints;
    for (const FrameSketch::Bar& b : s.members) {
        Member m;
        m.jj = b.j;
        m.jk = b.k;
        const Joint& a = s.joints[static_cast<std::size_t>(b.j - 1)];
        const Joint& c = s.joints[static_cast<std::size_t>(b.k - 1)];
        m.length = std::hypot(c.x - a.x, c.y - a.y);
        m.cos = (c.x - a.x) / m.length;
        m.sin = (c.y - a.y) / m.length;
        m.area = s.area;
        m.inertia = s.inertia;
        m.release_j = b.released_j ? 1 : 0;
        m.release_k = b.released_k ? 1 : 0;
        g.members.push_back(m);
    }
    return g;
}

// A column of height h standing on a fixed base at the origin: joints 1 (base) and 2 (top).
inline FrameSketch fixed_column(float h) {
    FrameSketch s;
    s.joints = {{0, 0}, {0, h}};
    s.members = {{1, 2}};
    s.restraints = {{1, {1, 1, 1}}};
    return s;
}

}  // namespace kaldex::modes::testing
