#include <cmath>

#include "analysis/fixed_end_actions.h"

namespace kaldex {

SixValues thermal_actions(const ThermalLoad& t, float e, float alpha, float area, float inertia,
                          const MemberEnds& ends, bool mirrored) {
    const float dx = ends.k.x - ends.j.x, dy = ends.k.y - ends.j.y;
    const float l = std::sqrt(dx * dx + dy * dy);
    const float n = e * area * alpha * t.tu;
    const float m = e * inertia * alpha * t.tg;
    // A released end keeps no moment; half of it is carried over to the other end.
    float mj = -m, mk = m;
    if (ends.released_j && ends.released_k) {
        mj = 0;
        mk = 0;
    } else if (ends.released_j) {
        mj = 0;
        mk = 1.5f * m;
    } else if (ends.released_k) {
        mj = -1.5f * m;
        mk = 0;
    }
    const float vj = (mj + mk) / l;
    const float vk = -vj;
    SixValues fe{n, vj, mj, -n, vk, mk};
    if (mirrored) {
        for (float& v : fe) v = -v;
    }
    return fe;
}

}  // namespace kaldex
