/*
 * Computes the results of one load case from its solution vector. The solution is first spread
 * over the degrees of freedom, then each member's end-actions follow from the displacements of its
 * two joints. Reactions gather in one array by degree of freedom: joint loads enter first with
 * reversed sign, and the member forces, turned to global axes, are added as the members are
 * worked.
 */
#include "analysis/end_actions.h"

#include "analysis/member_stiffness.h"

namespace kaldex::analysis {

SixValues member_end_actions(const Member& m, float e, const SixValues& fixed_end, const float* dj,
                             const float* dk) {
    const MemberCoefficients q = member_coefficients(m, e);
    const float a = q.a, ee = q.ee, d = q.d, b = q.b, fj = q.fj, fk = q.fk;
    const float c = m.cos, s = m.sin;
    // Only the displacement of J relative to K matters, so moving both joints equally gives no
    // force. With c = 0.6 and s = 0.8, a relative X displacement of 1 gives du = 0.6 and dv =
    // -0.8.
    const float du = (dj[0] - dk[0]) * c + (dj[1] - dk[1]) * s;
    const float dv = -(dj[0] - dk[0]) * s + (dj[1] - dk[1]) * c;
    const float tj = dj[2], tk = dk[2];
    SixValues st;
    st[0] = a * du;
    st[1] = b * dv + d * (fj * tj + fk * tk);
    // fj scales both the rotation of end J and the moment produced there, so a zero factor leaves
    // that end without any moment from displacements; fk does the same at K.
    st[2] = fj * (d * dv + ee * (fj * tj + 0.5f * fk * tk));
    st[3] = -st[0];
    st[4] = -st[1];
    st[5] = fk * (d * dv + ee * (0.5f * fj * tj + fk * tk));
    SixValues out;
    for (int k = 0; k < 6; ++k) out[k] = fixed_end[k] + st[k];
    return out;
}

std::vector<float> displacements_by_freedom(const std::vector<float>& x_by_equation,
                                            const std::vector<int>& restraint_code, int nf) {
    std::vector<float> d(restraint_code.size(), 0.0f);
    int k = nf + 1;
    // Free equations are handed out backwards from nf, so nf must equal the number of zero codes.
    // With codes 0, 1, 0 and nf = 2, the last freedom takes x[1], the first takes x[0] and the
    // middle one stays zero.
    for (std::size_t p = restraint_code.size(); p-- > 0;) {
        if (restraint_code[p] != 0) continue;
        --k;
        d[p] = x_by_equation[static_cast<std::size_t>(k - 1)];
    }
    return d;
}

ResultsFile case_results(const Geometry& g, float e, const std::vector<float>& x,
                         const std::vector<JointLoad>& joint_loads,
                         const std::vector<SixValues>& fixed_end,
                         const std::function<void(int)>& on_member) {
    const std::vector<int> code = restraint_codes(g);
    std::vector<float> q(code.size(), 0.0f);
    for (const JointLoad& j : joint_loads) {
        const float p[3] = {j.h, j.v, j.m};
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(3 * j.joint - 3 + k);
            if (code[i] == 1) q[i] = -p[k];
        }
    }
    const std::vector<float> d = displacements_by_freedom(x, code, g.nf());

    ResultsFile r;
    r.joints.resize(static_cast<std::size_t>(g.nj()));
    for (int j = 0; j < g.nj(); ++j) {
        const std::size_t i = static_cast<std::size_t>(3 * j);
        r.joints[static_cast<std::size_t>(j)] = {d[i], d[i + 1], d[i + 2], 0, 0, 0};
    }
    r.members.resize(static_cast<std::size_t>(g.nm()));
    for (int m = 1; m <= g.nm(); ++m) {
        if (on_member) on_member(m);
        const Member& mem = g.member(m);
        const std::array<int, 6> p = member_freedoms(mem);
        // Freedom numbers start at 1, and each pointer must lead to three consecutive values: X, Y
        // and rotation of the joint.
        const SixValues a = member_end_actions(mem, e, fixed_end[static_cast<std::size_t>(m - 1)],
                                               &d[static_cast<std::size_t>(p[0] - 1)],
                                               &d[static_cast<std::size_t>(p[3] - 1)]);
        r.members[static_cast<std::size_t>(m - 1)] = a;
        const float c = mem.cos, s = mem.sin;
        // Reverses the turn made in member_end_actions; moments are the same in both axes. An
        // axial force of 10 with c = 0.6 and s = 0.8 becomes 6 in X and 8 in Y.
        const float global[6] = {a[0] * c - a[1] * s, a[0] * s + a[1] * c, a[2],
                                 a[3] * c - a[4] * s, a[3] * s + a[4] * c, a[5]};
        for (int k = 0; k < 6; ++k) {
            const std::size_t i = static_cast<std::size_t>(p[k] - 1);
            if (code[i] == 1) q[i] += global[k];
        }
    }
    r.reactions.resize(static_cast<std::size_t>(g.nj()));
    for (int j = 0; j < g.nj(); ++j) {
        const std::size_t i = static_cast<std::size_t>(3 * j);
        r.reactions[static_cast<std::size_t>(j)] = {q[i], q[i + 1], q[i + 2], 0, 0, 0};
    }
    return r;
}

}  // namespace kaldex::analysis
