#include "modes/frame_masses.h"

#include <cmath>
#include <sstream>

#include "common/errors.h"
#include "common/member_loads.h"

namespace kaldex::modes {

namespace {

// The share of a transverse force at ξ (0 at J, 1 at K) that the fixed-end shear at J takes:
// fixed at both ends the cubic 1 − 3ξ² + 2ξ³; propped (one end released) and simply supported
// as statics and the one fixed end give it.
double transverse_share_j(double xi, bool released_j, bool released_k) {
    if (released_j && released_k) return 1 - xi;
    if (released_j) return (1 - xi) * (1 - xi) * (2 + xi) / 2;  // K fixed
    if (released_k) return 1 - xi * xi * (3 - xi) / 2;          // J fixed
    return 1 - 3 * xi * xi + 2 * xi * xi * xi;
}

// The global Y force on end J and on end K from a force (fx, fy) in member axes at ξ.
std::array<double, 2> end_lifts(const Member& m, double xi, double fx, double fy) {
    const double tj = transverse_share_j(xi, m.release_j != 0, m.release_k != 0);
    const double aj = 1 - xi;  // a bar held at both ends shares an axial force linearly
    const double c = m.cos, s = m.sin;
    return {aj * fx * s + tj * fy * c, (1 - aj) * fx * s + (1 - tj) * fy * c};
}

std::string coordinate_text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

double standard_gravity(bool metric) {
    return metric ? 9.80665 : 32.174;
}

std::array<double, 2> end_weights(const Member& member, const MemberLoads& loads) {
    std::array<double, 2> lift{0, 0};
    const double l = member.length;
    auto add = [&](double x, double fx, double fy) {
        const std::array<double, 2> e = end_lifts(member, x / l, fx, fy);
        lift[0] += e[0];
        lift[1] += e[1];
    };
    for (const MemberPointLoad& p : loads.points) add(p.x, p.px, p.py);
    // Three Gauss points are exact for a linear intensity times the cubic shares.
    const double points[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
    const double weights[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    for (const MemberLineLoad& q : loads.lines) {
        const double half = (q.x2 - q.x1) / 2, mid = (q.x1 + q.x2) / 2;
        for (int i = 0; i < 3; ++i) {
            const double t = (points[i] + 1) / 2;  // 0 at x1, 1 at x2
            const double qx = q.qx1 + (q.qx2 - q.qx1) * t;
            const double qy = q.qy1 + (q.qy2 - q.qy1) * t;
            add(mid + half * points[i], qx * weights[i] * half, qy * weights[i] * half);
        }
    }
    return {-lift[0], -lift[1]};
}

FrameMasses frame_masses(const Geometry& g, bool metric, const MassSources& sources,
                         const std::vector<JointMass>& extra, const CaseLoads& loads,
                         const std::string& settings_display) {
    const double gravity = standard_gravity(metric);
    FrameMasses out;
    out.mass_per_length.assign(static_cast<std::size_t>(g.nm()), 0);
    out.joints.assign(static_cast<std::size_t>(g.nj()), {});
    auto joint = [&](int j) -> JointMasses& { return out.joints[static_cast<std::size_t>(j - 1)]; };

    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        const double per_length = sources.unit_weight * mem.area / gravity;
        out.mass_per_length[static_cast<std::size_t>(m - 1)] = per_length;
        joint(mem.jj).self += per_length * mem.length / 2;
        joint(mem.jk).self += per_length * mem.length / 2;
    }

    for (int c = 1; c <= kCases; ++c) {
        const double factor = sources.load_factors[static_cast<std::size_t>(c)];
        const std::optional<LoadFile>& file = loads[static_cast<std::size_t>(c)];
        if (factor == 0 || !file || c == kTemperatureCase) continue;
        for (const JointLoad& l : file->joints) {
            if (l.v < 0) joint(l.joint).loads += -l.v * factor / gravity;
        }
        std::vector<LoadGroupRecord> vertical;
        for (const LoadGroupRecord& r : file->records) {
            if (!r.horizontal()) vertical.push_back(r);
        }
        const std::vector<MemberLoads> on_members = member_loads(g, vertical, false);
        for (int m = 1; m <= g.nm(); ++m) {
            const std::array<double, 2> w =
                end_weights(g.member(m), on_members[static_cast<std::size_t>(m - 1)]);
            joint(g.member(m).jj).loads += w[0] * factor / gravity;
            joint(g.member(m).jk).loads += w[1] * factor / gravity;
        }
    }
    // A joint whose loads lift more than they weigh carries no load mass (never a negative one).
    for (JointMasses& jm : out.joints) jm.loads = std::max(jm.loads, 0.0);

    constexpr double kNear = 0.001;
    for (std::size_t i = 0; i < extra.size(); ++i) {
        const JointMass& e = extra[i];
        int found = 0;
        for (int j = 1; j <= g.nj() && found == 0; ++j) {
            if (std::abs(g.joint(j).x - e.x) <= kNear && std::abs(g.joint(j).y - e.y) <= kNear) {
                found = j;
            }
        }
        if (found == 0) {
            throw DataError(settings_display + ": masses.joint_masses[" + std::to_string(i) +
                            "]: no joint at (" + coordinate_text(e.x) + ", " +
                            coordinate_text(e.y) + ")");
        }
        joint(found).extra_x += e.mx;
        joint(found).extra_y += e.my;
        joint(found).rotational += e.rotational;
    }
    return out;
}

}  // namespace kaldex::modes
