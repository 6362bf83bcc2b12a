#include "member_loads.h"

#include <cmath>
#include <cstdlib>

namespace kaldex {

namespace {

// How a record's loads, worked out from its working start, land on member axes: `sign` turns
// their direction, `reversed` measures them from the other end. This is the placement table of
// the fixed-end actions read as loads: a mirrored vertical-load entry counts its positions from
// the other end, a mirrored horizontal-load entry turns its loads round.
struct Placement {
    float length = 1;
    float sign = 1;
    bool reversed = false;
    float place(float xw) const { return reversed ? length - xw : xw; }
};

void add_record(MemberLoads& out, const LoadGroupRecord& r, const Placement& p, float ca,
                float sa) {
    const bool horizontal = r.horizontal();
    const float cv = horizontal ? sa : ca;
    // Unit-load components of the record's direction in working axes, per unit of the record's
    // own projection: along the member and across it (a positive load acts downward, or in +X).
    const float along = horizontal ? sa * ca : -ca * sa;
    const float across = horizontal ? -sa * sa : -ca * ca;
    const float along_point = horizontal ? ca : -sa;
    const float across_point = horizontal ? -sa : -ca;
    for (const DistributedLoad& d : r.distributed) {
        const float a = d.a / cv, b = d.b / cv;
        MemberLineLoad l;
        const float qx_a = p.sign * d.w1 * along, qx_b = p.sign * d.w2 * along;
        const float qy_a = p.sign * d.w1 * across, qy_b = p.sign * d.w2 * across;
        if (p.reversed) {
            l = {p.place(b), p.place(a), qx_b, qx_a, qy_b, qy_a};
        } else {
            l = {a, b, qx_a, qx_b, qy_a, qy_b};
        }
        out.lines.push_back(l);
    }
    for (const PointLoad& pt : r.points) {
        const float v = static_cast<float>(pt.value);
        out.points.push_back(
            {p.place(pt.position / cv), p.sign * v * along_point, p.sign * v * across_point});
    }
}

}  // namespace

std::vector<MemberLoads> member_loads(const Geometry& g,
                                      const std::vector<LoadGroupRecord>& records,
                                      bool temperature) {
    std::vector<MemberLoads> out(static_cast<std::size_t>(g.nm()));
    for (const LoadGroupRecord& r : records) {
        for (int entry : r.members) {
            const int m = std::abs(entry);
            MemberLoads& loads = out[static_cast<std::size_t>(m - 1)];
            const bool mirrored = entry < 0;
            if (temperature) {
                const float sign = mirrored ? -1.0f : 1.0f;
                loads = MemberLoads{};
                loads.thermal_strain = sign * g.alpha * r.thermal.tu;
                loads.thermal_curvature = -sign * g.alpha * r.thermal.tg;
                continue;
            }
            const Member& mem = g.member(m);
            const Joint& j = g.joint(mem.jj);
            const Joint& k = g.joint(mem.jk);
            const Axes<float> axes = member_axes<float>(g, m);
            const float l = axes.length;
            const bool horizontal = r.horizontal();
            const bool start_j = horizontal ? j.y <= k.y : j.x <= k.x;
            const float ca = start_j ? axes.cos : -axes.cos, sa = start_j ? axes.sin : -axes.sin;
            if ((horizontal ? sa : ca) == 0) continue;  // the record cannot load this member
            Placement p;
            p.length = l;
            p.sign = (start_j ? 1.0f : -1.0f) * (horizontal && mirrored ? -1.0f : 1.0f);
            p.reversed = !start_j != (mirrored && !horizontal);
            if (!horizontal) loads = MemberLoads{};  // a vertical-load record replaces
            add_record(loads, r, p, ca, sa);
        }
    }
    return out;
}

}  // namespace kaldex
