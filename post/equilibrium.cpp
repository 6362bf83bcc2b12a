/*
 * Sums a case's loads and reactions as forces and as moments about the global origin, and judges
 * what is left over against scales taken from the same case. Two accounts are filled side by side:
 * Balance b for the whole frame, and unbalance for each joint by itself. Joint loads enter both;
 * member loads and reactions enter b, member end-actions enter unbalance. The scales need every
 * load and reaction first, so the relative residuals and the flag come last.
 */
#include "post/equilibrium.h"

#include <algorithm>
#include <cmath>

namespace kaldex::post {

namespace {

// Adds a force (fx, fy) and a couple mz acting at (x, y) to the sums; widens the scales.
struct Balance {
    double x = 0, y = 0, m = 0, largest_force = 0, largest_moment = 0, largest_couple = 0;
    void add(double fx, double fy, double mz, double px, double py) {
        // The couple plus the force's moment about the origin, counterclockwise positive: fy = -10
        // at px = 3 gives -30. Member loads pass their moment about end J as mz, so that also
        // counts towards largest_couple.
        const double moment = mz + px * fy - py * fx;
        x += fx;
        y += fy;
        m += moment;
        largest_force = std::max({largest_force, std::fabs(fx), std::fabs(fy)});
        largest_moment = std::max(largest_moment, std::fabs(moment));
        largest_couple = std::max(largest_couple, std::fabs(mz));
    }
};

// A scale of 0 means there was nothing to compare with; returning 0 avoids a division by zero.
double relative(double residual, double scale) {
    return scale > 0 ? std::fabs(residual) / scale : 0;
}

}  // namespace

EquilibriumCheck equilibrium_check(const Geometry& g, const CaseResults& c, float e) {
    Balance b;
    // Rounding in the analysis is in proportion to the forces it handles, which are more than
    // the loads: a couple needs a lever, a restrained temperature change forces that cancel.
    double extent = 0, longest = 0, restrained_force = 0, restrained_moment = 0;
    for (const Joint& j : g.joints) extent = std::max(extent, std::hypot(double(j.x), double(j.y)));
    const std::size_t nj = static_cast<std::size_t>(g.nj());
    // Joint j owns the entries 3 * (j - 1) to 3 * (j - 1) + 2: X force, Y force, moment.
    std::vector<double> unbalance(3 * nj, 0.0);  // joint load + reaction - member end forces
    double largest_end_moment = 0;
    for (const JointLoad& jl : c.joint_loads) {
        const Joint& j = g.joint(jl.joint);
        b.add(jl.h, jl.v, jl.m, j.x, j.y);
        const std::size_t d = static_cast<std::size_t>(3 * (jl.joint - 1));
        unbalance[d] += jl.h;
        unbalance[d + 1] += jl.v;
        unbalance[d + 2] += jl.m;
        largest_end_moment = std::max(largest_end_moment, std::fabs(static_cast<double>(jl.m)));
    }
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        const Joint& jj = g.joint(mem.jj);
        const Axes<double> axes = member_axes<double>(g, m);
        const double l = axes.length, cs = axes.cos, sn = axes.sin;
        const MemberLoads& loads = c.member_loads.at(static_cast<std::size_t>(m - 1));
        longest = std::max(longest, l);
        const double ea = double(e) * mem.area, ei = double(e) * mem.inertia;
        restrained_force = std::max({restrained_force, std::fabs(ea * loads.thermal_strain),
                                     std::fabs(ei * loads.thermal_curvature) / l});
        restrained_moment = std::max(restrained_moment, std::fabs(ei * loads.thermal_curvature));
        for (const MemberLineLoad& ll : loads.lines) {
            const double len = static_cast<double>(ll.x2) - ll.x1;
            const double rx = len * (ll.qx1 + ll.qx2) / 2, ry = len * (ll.qy1 + ll.qy2) / 2;
            // First moment of the transverse intensity about end J.
            const double about_j =
                len * ((2.0 * ll.x1 + ll.x2) * ll.qy1 + (ll.x1 + 2.0 * ll.x2) * ll.qy2) / 6;
            // The force is turned from member to global axes and placed at joint J; about_j needs
            // no turning, as a moment in the plane is the same in both.
            b.add(rx * cs - ry * sn, rx * sn + ry * cs, about_j, jj.x, jj.y);
        }
        for (const MemberPointLoad& p : loads.points) {
            b.add(p.px * cs - p.py * sn, p.px * sn + p.py * cs, p.x * static_cast<double>(p.py),
                  jj.x, jj.y);
        }
        const SixValues& a = c.results.members.at(static_cast<std::size_t>(m - 1));
        const std::size_t dj = static_cast<std::size_t>(3 * (mem.jj - 1));
        const std::size_t dk = static_cast<std::size_t>(3 * (mem.jk - 1));
        // End-actions are in member axes, J first and then K, so each pair is turned to global
        // before it is subtracted. The member loads are not added here: their effect reaches the
        // joints through these end-actions.
        unbalance[dj] -= a[0] * cs - a[1] * sn;
        unbalance[dj + 1] -= a[0] * sn + a[1] * cs;
        unbalance[dj + 2] -= a[2];
        unbalance[dk] -= a[3] * cs - a[4] * sn;
        unbalance[dk + 1] -= a[3] * sn + a[4] * cs;
        unbalance[dk + 2] -= a[5];
        largest_end_moment = std::max({largest_end_moment, std::fabs(static_cast<double>(a[2])),
                                       std::fabs(static_cast<double>(a[5]))});
    }
    for (int j = 1; j <= g.nj(); ++j) {
        const SixValues& r = c.results.reactions.at(static_cast<std::size_t>(j - 1));
        if (r[0] == 0 && r[1] == 0 && r[2] == 0) continue;
        const Joint& p = g.joint(j);
        b.add(r[0], r[1], r[2], p.x, p.y);
    }

    EquilibriumCheck out;
    out.case_index = c.case_index;
    out.residual_x = b.x;
    out.residual_y = b.y;
    out.residual_m = b.m;
    // Joints at x = -3 and x = 3 give an extent of 3 from the origin but a member of length 6, so
    // the longer of the two is used as the lever.
    extent = std::max(extent, longest);
    // A couple counts as a force over that lever, so a lone couple of 12 on an extent of 6 gives a
    // force scale of at least 2. The test on extent guards the division.
    const double force_scale =
        std::max({b.largest_force, restrained_force, extent > 0 ? b.largest_couple / extent : 0});
    const double moment_scale =
        std::max({b.largest_moment, force_scale * extent, restrained_moment});
    out.largest_force = force_scale;
    out.largest_moment = moment_scale;
    out.relative_x = relative(b.x, force_scale);
    out.relative_y = relative(b.y, force_scale);
    out.relative_m = relative(b.m, moment_scale);
    for (int j = 1; j <= g.nj(); ++j) {
        const Restraint r = g.restraint_of(j);
        const std::size_t d = static_cast<std::size_t>(3 * (j - 1));
        for (int k = 0; k < 2; ++k) {
            const double u = std::fabs(unbalance[d + static_cast<std::size_t>(k)]);
            // Code 0 marks a free direction. In a restrained one the support takes up the
            // difference, so it is not tested. X and Y are compared separately, and the strict >
            // keeps the lowest joint number among equals.
            if (r.code[k] == 0 && u > out.joint_force_residual) {
                out.joint_force_residual = u;
                out.force_joint = j;
            }
        }
        const double u = std::fabs(unbalance[d + 2]);
        if (r.code[2] == 0 && u > out.joint_moment_residual) {
            out.joint_moment_residual = u;
            out.moment_joint = j;
        }
    }
    // The joint moment is measured at the joint itself, so its lever is the longest member, not
    // the distance from the origin.
    out.joint_force_relative = relative(out.joint_force_residual, force_scale);
    out.joint_moment_relative =
        relative(out.joint_moment_residual,
                 std::max({largest_end_moment, force_scale * longest, restrained_moment}));
    out.flagged =
        std::max({out.relative_x, out.relative_y, out.relative_m, out.joint_force_relative,
                  out.joint_moment_relative}) > kEquilibriumTolerance;
    return out;
}

std::vector<EquilibriumCheck> equilibrium_checks(const ProjectResults& p) {
    std::vector<EquilibriumCheck> out;
    // p.e has to be passed on: with the default modulus of 0 the restrained thermal scales would
    // vanish, and rounding in a purely thermal case would look large.
    for (const CaseResults& c : p.cases) out.push_back(equilibrium_check(p.geometry, c, p.e));
    return out;
}

}  // namespace kaldex::post
