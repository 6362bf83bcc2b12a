/*
 * Gives a member's thermal end actions: opposite axial forces from tu, end moments from tg
 * adjusted for releases, and shears that balance those moments.
 */
#include <cmath>

#include "analysis/fixed_end_actions.h"

namespace kaldex::analysis {

SixValues thermal_actions(const ThermalLoad& t, float e, float alpha, float area, float inertia,
                          const MemberEnds& ends, bool mirrored) {
    const float l = member_axes<float>(ends.j, ends.k).length;
    const float n = e * area * alpha * t.tu;
    const float m = e * inertia * alpha * t.tg;
    // The end moments of a gradient, anticlockwise on the member.
    float mj = -m, mk = m;
    release_end_moments(mj, mk, ends.released_j, ends.released_k, EndMoments::same_sense);
    // Taken after the releases: the opposite moments -m and m would sum to zero and give no shear.
    const float vj = (mj + mk) / l;
    const float vk = -vj;
    SixValues fe{n, vj, mj, -n, vk, mk};
    if (mirrored) {
        for (float& v : fe) v = -v;
    }
    return fe;
}

}  // namespace kaldex::analysis
