#include "analysis/fixed_end_actions.h"

#include <cmath>
#include <utility>

namespace kaldex::analysis {

namespace {

// Fixed-end moment magnitudes and shares of a transverse resultant Rt whose first moment about
// the working start is rt_x.
void add_transverse(WorkingActions& acc, const WorkingMember& w, float mj, float mk, float rt,
                    float rt_x) {
    // Releases come before the shears, which must balance the moments that remain. A load of 8 at
    // the middle of a length of 4 has moments of 4 and 4; with the start released they become 0
    // and 6, so ve = (16 + 6) / 4 = 5.5 and vs = 2.5.
    release_end_moments(mj, mk, w.released_start, w.released_end, EndMoments::opposite_senses);
    const float l = w.length;
    acc.ms += mj;
    // mk counts clockwise while the accumulated moments count anticlockwise, hence the
    // subtraction.
    acc.me -= mk;
    const float ve = (rt_x - mj + mk) / l;
    const float vs = rt - ve;
    acc.vs += vs;
    acc.ve += ve;
}

// The direction cosine that turns the record's positions into lengths along the member.
float own_cosine(const WorkingMember& w) {
    return w.horizontal ? w.sa : w.ca;
}

}  // namespace

void release_end_moments(float& mj, float& mk, bool released_j, bool released_k,
                         EndMoments counted) {
    const float carry_over = counted == EndMoments::same_sense ? -0.5f : 0.5f;
    if (released_j && released_k) {
        mj = 0;
        mk = 0;
    } else if (released_j) {
        // The other end takes its share before mj is cleared; in the reverse order nothing would
        // carry over.
        mk = mk + carry_over * mj;
        mj = 0;
    } else if (released_k) {
        mj = mj + carry_over * mk;
        mk = 0;
    }
}

void add_distributed_load(WorkingActions& acc, const WorkingMember& w,
                          const DistributedLoad& load) {
    const float l = w.length, ca = w.ca, sa = w.sa;
    const float cv = own_cosine(w);
    // Positions are given on the projection of the member: 3 at a cosine of 0.6 lies 5 along it.
    const float a = load.a / cv;
    const float b = load.b / cv;
    float w1, w2, p1, p2;
    if (w.horizontal) {
        w1 = load.w1 * (sa * sa);
        w2 = load.w2 * (sa * sa);
        p1 = -load.w1 * sa * ca;
        p2 = -load.w2 * sa * ca;
    } else {
        // One cosine spreads the projected load over the longer member, the other takes its
        // transverse part. With ca = 0.8 and sa = 0.6, an intensity of 10 gives 6.4 across and 4.8
        // along.
        w1 = load.w1 * (ca * ca);
        w2 = load.w2 * (ca * ca);
        p1 = load.w1 * ca * sa;
        p2 = load.w2 * ca * sa;
    }

    const float rt = (b - a) * (w1 + w2) / 2;
    const float ra = (b - a) * (p1 + p2) / 2;
    float rt_x;
    if (w1 + w2 != 0) {
        // The axial intensities have the same ratio as the transverse ones, so one centroid serves
        // both.
        const float xbar = ((2 * a + b) * w1 + (a + 2 * b) * w2) / (3 * (w1 + w2));
        rt_x = rt * xbar;
        acc.ns += (l - xbar) * ra / l;
        acc.ne += xbar * ra / l;
    } else {
        // Intensities of opposite sign and equal size: no resultant and no centroid, only the
        // first moments of the transverse and of the axial intensities.
        rt_x = (b - a) * ((2 * a + b) * w1 + (a + 2 * b) * w2) / 6;
        const float ra_x = (b - a) * ((2 * a + b) * p1 + (a + 2 * b) * p2) / 6;
        acc.ns += (l * ra - ra_x) / l;
        acc.ne += ra_x / l;
    }

    // Fixed-fixed moments: a uniform part w2 from a to b, and a triangular part D = w1 - w2 at a
    // falling to 0 at b.
    const float al = a / l, be = b / l;
    const float al2 = al * al, be2 = be * be, al3 = al2 * al, be3 = be2 * be;
    const float l2 = l * l;
    // For a full-span load al = 0 and be = 1, and both brackets reduce to 1, giving the familiar
    // w2 * l2 / 12 at each end.
    float mj = (w2 * l2 / 12) * (be2 * (6 - 8 * be + 3 * be2) - al2 * (6 - 8 * al + 3 * al2));
    float mk = (w2 * l2 / 12) * (be3 * (4 - 3 * be) - al3 * (4 - 3 * al));
    if (w1 != w2) {
        const float dd = w1 - w2;
        // The triangle is extended back to the working start, where its height is q, and the
        // surplus before a is taken off as a triangle q0 plus a uniform part dd. With a = 2, b = 6
        // and dd = 4, q0 is 2 and q is 6.
        const float q0 = dd * a / (b - a);
        const float q = q0 + dd;
        mj +=
            (l2 / 60) * (q * be2 * (10 - 10 * be + 3 * be2) - q0 * al2 * (10 - 10 * al + 3 * al2)) -
            (dd * l2 / 12) * al2 * (6 - 8 * al + 3 * al2);
        mk += (l2 / 60) * (q * be3 * (5 - 3 * be) - q0 * al3 * (5 - 3 * al)) -
              (dd * l2 / 12) * al3 * (4 - 3 * al);
    }
    add_transverse(acc, w, mj, mk, rt, rt_x);
}

void add_point_load(WorkingActions& acc, const WorkingMember& w, const PointLoad& load) {
    const float l = w.length;
    const float p = static_cast<float>(load.value);
    const float x = load.position / own_cosine(w);
    const float pt = w.horizontal ? p * w.sa : p * w.ca;
    const float pa = w.horizontal ? -p * w.ca : p * w.sa;
    acc.ns += (l - x) * pa / l;
    acc.ne += x * pa / l;
    // For pt = 16 at x = 1 on a length of 4, mj is 9 and mk is 3: the nearer end takes more.
    const float mj = pt * x * ((l - x) * (l - x)) / (l * l);
    const float mk = pt * (x * x) * (l - x) / (l * l);
    add_transverse(acc, w, mj, mk, pt, pt * x);
}

std::optional<SixValues> record_actions(const LoadGroupRecord& record, int entry,
                                        const MemberEnds& ends) {
    const bool horizontal = record.horizontal();
    const bool mirrored = entry < 0;
    const Axes<float> axes = member_axes<float>(ends.j, ends.k);
    WorkingMember w;
    w.horizontal = horizontal;
    w.length = axes.length;
    // Worked from the other end the axis turns round: the same cosines with their signs changed
    // (as the joints' differences taken the other way round are).
    const bool start_j = horizontal ? ends.j.y <= ends.k.y : ends.j.x <= ends.k.x;
    w.ca = start_j ? axes.cos : -axes.cos;
    w.sa = start_j ? axes.sin : -axes.sin;
    if (own_cosine(w) == 0) return std::nullopt;
    w.released_start = start_j ? ends.released_j : ends.released_k;
    w.released_end = start_j ? ends.released_k : ends.released_j;
    // A mirrored vertical-load entry puts the working start's actions on the other end, so the
    // release flag of that end must govern them.
    if (mirrored && !horizontal) std::swap(w.released_start, w.released_end);

    WorkingActions a;
    for (const DistributedLoad& d : record.distributed) add_distributed_load(a, w, d);
    for (const PointLoad& p : record.points) add_point_load(a, w, p);

    if (!horizontal) {
        if (!mirrored && start_j) return SixValues{a.ns, a.vs, a.ms, a.ne, a.ve, a.me};
        if (!mirrored) return SixValues{-a.ne, -a.ve, a.me, -a.ns, -a.vs, a.ms};
        if (start_j) return SixValues{a.ne, a.ve, -a.me, a.ns, a.vs, -a.ms};
        return SixValues{-a.ns, -a.vs, -a.ms, -a.ne, -a.ve, -a.me};
    }
    if (!mirrored && start_j) return SixValues{a.ns, a.vs, a.ms, a.ne, a.ve, a.me};
    if (!mirrored) return SixValues{-a.ne, -a.ve, a.me, -a.ns, -a.vs, a.ms};
    if (start_j) return SixValues{-a.ns, -a.vs, -a.ms, -a.ne, -a.ve, -a.me};
    return SixValues{a.ne, a.ve, -a.me, a.ns, a.vs, -a.ms};
}

}  // namespace kaldex::analysis
