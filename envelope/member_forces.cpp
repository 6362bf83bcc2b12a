/*
 * Walks each case from end J to end K for shear and moment at the stations, then sums the factored
 * cases of each combination and keeps the extremes. The extremes start at zero, so an empty
 * combination list gives zeros. Arrays here count stations from 0, while the two position
 * functions count from 1.
 */
#include "envelope/member_forces.h"

#include <algorithm>
#include <cmath>

namespace kaldex::envelope {

CaseForces case_forces(const SixValues& end_actions, const float* station_loads, float length,
                       const UnitFactors& f) {
    CaseForces c;
    float vj = end_actions[1] * f.force;
    float mj = end_actions[2] * (f.force * f.length);
    c.shear[0] = vj - station_loads[0];
    c.moment[0] = -mj;
    for (int s = 1; s < kDesignStations; ++s) {
        float w = station_loads[s];
        c.shear[s] = c.shear[s - 1] - w;
        // The load acts mid-stretch, so the shear is V + w over the first L/16 and V over the
        // second. With L = 8, V = 3000 and w = 1000, M goes from -5000 to -1500.
        c.moment[s] = c.moment[s - 1] + c.shear[s] * length / 8 + w * length / 16;
    }
    c.axial_j = -end_actions[0];
    c.axial_k = end_actions[3];
    return c;
}

Envelope envelope(const std::array<CaseForces, kCases>& cases,
                  const std::vector<Combination>& usable) {
    Envelope e;
    for (const Combination& comb : usable) {
        const auto& f = comb.factors;
        for (int s = 0; s < kDesignStations; ++s) {
            // Cases are summed before the extremes are taken, since they can cancel each other.
            float v = 0, m = 0;
            for (int c = 0; c < kCases; ++c) {
                v += f[c] * cases[c].shear[s];
                m += f[c] * cases[c].moment[s];
            }
            e.shear[s] = std::max(e.shear[s], std::fabs(v));
            e.positive[s] = std::max(e.positive[s], m);
            e.negative[s] = std::min(e.negative[s], m);
        }
        float nj = 0, nk = 0;
        for (int c = 0; c < kCases; ++c) {
            nj += f[c] * cases[c].axial_j;
            nk += f[c] * cases[c].axial_k;
        }
        e.axial_j_max = std::max(e.axial_j_max, nj);
        e.axial_j_min = std::min(e.axial_j_min, nj);
        e.axial_k_max = std::max(e.axial_k_max, nk);
        e.axial_k_min = std::min(e.axial_k_min, nk);
    }
    return e;
}

float station_position(int s, float length) {
    return (s - 1) * length / 8;
}

float distance_from_nearer_end(int s, float length) {
    float x = station_position(s, length);
    // Station 6 of an 8 m member lies at 5 m and gives 3 m.
    return s <= 5 ? x : length - x;
}

}  // namespace kaldex::envelope
