/*
 * Turns the loads of a record into ten forces across a member. Loads are measured on the
 * projection of the member, so lump_loads first brings them onto its axis, then cuts them by
 * stretch and passes each resultant to two stations. The result is in working order, and
 * place_station_loads must still turn it into the order and sign of end J.
 */
#include "envelope/station_loads.h"

#include <algorithm>

namespace kaldex::envelope {

namespace {

// Passes a resultant at xbar to the station in the stretch's middle and to the neighbour on
// the side where the resultant stands (k is the stretch's station, from 2 to 9).
void lever_rule(StationLoads& q, const StationLoads& x, int k, float r, float xbar) {
    float xp = x[k - 2], xk = x[k - 1], xn = x[k];
    // The two shares add up to r. On a 16 m member with k = 3, 100 kg at 3.5 m lies between
    // stations at 3 and 5 m and gives them 75 and 25.
    if (xk < xbar) {
        q[k - 1] += r * (xn - xbar) / (xn - xk);
        q[k] += r * (xbar - xk) / (xn - xk);
    } else {
        q[k - 2] += r * (xk - xbar) / (xk - xp);
        q[k - 1] += r * (xbar - xp) / (xk - xp);
    }
}

void lump_distributed(StationLoads& q, const StationLoads& x, int k, float lo, float hi,
                      const DistributedLoad& w, float cosine) {
    // Dividing by the cosine stretches the projected positions onto the member. One cosine in the
    // intensity makes up for that longer span, the other takes the component across the member: at
    // 0.8, 100 kg/m over 4 m becomes 64 kg/m over 5 m, or 320 kg.
    float a = w.a / cosine, b = w.b / cosine;
    float w1 = w.w1 * (cosine * cosine), w2 = w.w2 * (cosine * cosine);
    float o1, o2;
    if (a <= lo && b >= hi) {
        o1 = lo, o2 = hi;
    } else if (a <= lo && lo <= b && b <= hi) {
        o1 = lo, o2 = b;
    } else if (a >= lo && b <= hi) {
        o1 = a, o2 = b;
    } else if (lo <= a && a <= hi && b >= hi) {
        o1 = a, o2 = hi;
    } else {
        return;
    }
    float g = (w2 - w1) / (b - a);
    float wa = w1 + (o1 - a) * g, wb = w1 + (o2 - a) * g;
    float r = (o2 - o1) * (wa + wb) / 2;
    // Without a resultant the centroid below could divide by zero. A load that merely touches the
    // stretch also ends here.
    if (r == 0) return;
    float xbar = o1 + (o2 - o1) * (wa + 2 * wb) / (3 * (wa + wb));
    lever_rule(q, x, k, r, xbar);
}

}  // namespace

StationLoads station_positions(float length) {
    StationLoads x{};
    float h = length / 16;
    // For a length of 16 the middles are 1, 3, 5 up to 15, so the gaps at both ends are half the
    // others.
    for (int k = 2; k <= 9; ++k) x[k - 1] = (2 * k - 3) * h;
    x[9] = length;
    return x;
}

MetricLoads metric_loads(const LoadGroupRecord& r, const UnitFactors& f) {
    MetricLoads m;
    for (const DistributedLoad& w : r.distributed) {
        m.distributed.push_back(
            {w.w1 * f.intensity, w.w2 * f.intensity, w.a * f.length, w.b * f.length});
    }
    for (const PointLoad& p : r.points) {
        m.points.push_back({p.position * f.length, static_cast<float>(p.value) * f.force});
    }
    return m;
}

WorkingOrientation working_orientation(const Joint& j, const Joint& k, float length,
                                       bool horizontal_record) {
    WorkingOrientation w;
    float from_j = horizontal_record ? j.y : j.x;
    float from_k = horizontal_record ? k.y : k.x;
    // Starting from the smaller coordinate keeps the cosine from going negative.
    w.start_at_j = from_j <= from_k;
    w.cosine = w.start_at_j ? (from_k - from_j) / length : (from_j - from_k) / length;
    return w;
}

StationLoads lump_loads(const MetricLoads& loads, float length, float cosine) {
    StationLoads q{};
    if (cosine == 0) return q;
    const StationLoads x = station_positions(length);
    for (int k = 2; k <= 9; ++k) {
        float lo = (k - 2) * length / 8, hi = (k - 1) * length / 8;
        for (const DistributedLoad& w : loads.distributed) {
            lump_distributed(q, x, k, lo, hi, w, cosine);
        }
        for (const MetricPoint& p : loads.points) {
            // A load entered at the end of the projection can come out a rounding step past
            // the member's end; it still acts at the end.
            float xp = std::min(p.position / cosine, length);
            // Stretches are half open, so a load on a shared boundary is counted once, in the
            // later stretch; the last one includes its end, or a load there would be lost.
            bool inside = lo <= xp && (k == 9 ? xp <= hi : xp < hi);
            if (inside) lever_rule(q, x, k, p.value * cosine, xp);
        }
    }
    return q;
}

void place_station_loads(StationLoads& s, const StationLoads& q, bool negative_entry,
                         bool start_at_j, bool horizontal_record) {
    StationLoads placed{};
    for (int k = 1; k <= kStations; ++k) {
        float same = q[k - 1], mirrored = q[kStations - k];
        float v;
        // Against a positive entry, a negative one flips the sign in a horizontal record, but in a
        // vertical one reverses the station order and keeps the sign.
        if (!negative_entry) {
            v = start_at_j ? same : -mirrored;
        } else if (start_at_j) {
            v = horizontal_record ? -same : mirrored;
        } else {
            v = horizontal_record ? mirrored : -same;
        }
        placed[k - 1] = v;
    }
    for (int k = 0; k < kStations; ++k) {
        // A vertical record lumped after a horizontal one on the same member discards its loads,
        // so the order of records matters.
        s[k] = horizontal_record ? s[k] + placed[k] : placed[k];
    }
}

}  // namespace kaldex::envelope
