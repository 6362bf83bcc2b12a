/*
 * Rebuilds what happens inside a member from its end-actions, end displacements and loads. A
 * MemberState comes from one case or is combined from several; member_stations picks the points
 * worth reporting, and station_values evaluates them. Both rest on actions_at, which sums
 * everything on the J side of a cut, and on breakpoints, which splits the member so that the load
 * is linear on each piece. That split makes the shear roots and the numerical integration exact
 * apart from rounding.
 */
#include "post/stations.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kaldex::post {

namespace {

struct Actions {
    double n = 0, v = 0, m = 0;
};

// N, V, M at x by statics of the part of the member between end J and x.
Actions actions_at(const MemberState& s, double x, bool with_point_loads_at_x) {
    const SixValues& a = s.end_actions;
    // The end-actions act on the member, so a push at J along the axis (a[0] > 0) is compression
    // and changes sign. With a[1] = 5 and a[2] = 0 the moment at x = 2 starts at 10.
    Actions r{-static_cast<double>(a[0]), a[1], -static_cast<double>(a[2]) + a[1] * x};
    for (const MemberLineLoad& l : s.loads.lines) {
        const double x1 = l.x1, x2 = l.x2;
        if (!(x2 > x1) || x <= x1) continue;
        // The load counts up to the cut, or up to its end if that comes first, with the intensity
        // interpolated at t.
        const double t = std::min(x, x2);
        const double f = (t - x1) / (x2 - x1), len = t - x1;
        const double qx_t = l.qx1 + (static_cast<double>(l.qx2) - l.qx1) * f;
        const double qy_t = l.qy1 + (static_cast<double>(l.qy2) - l.qy1) * f;
        const double rx = len * (l.qx1 + qx_t) / 2, ry = len * (l.qy1 + qy_t) / 2;
        // For qy from 0 to -6 over 0 to 3, cut at x = 3: ry = -9 and first_moment = -18, so M
        // changes by -27 + 18 = -9, the resultant -9 on its lever of 1.
        const double first_moment = len * len * (l.qy1 + 2 * qy_t) / 6;  // about x1
        r.n -= rx;
        r.v += ry;
        r.m += ry * (x - x1) - first_moment;
    }
    for (const MemberPointLoad& p : s.loads.points) {
        // The exact comparison holds because load stations copy p.x as a float, and widening a
        // float to double does not change it.
        if (p.x < x || (p.x == x && with_point_loads_at_x)) {
            r.n -= p.px;
            r.v += p.py;
            r.m += p.py * (x - p.x);
        }
    }
    return r;
}

// Transverse load intensity just inside an interval [b0, b1] that no load starts or ends in.
double transverse_at(const MemberState& s, double x, double b0, double b1) {
    double q = 0;
    for (const MemberLineLoad& l : s.loads.lines) {
        // Intervals lie between neighbouring breakpoints, so a load either covers the whole
        // interval or has no part in it.
        if (!(l.x2 > l.x1) || l.x1 > b0 || l.x2 < b1) continue;
        q += l.qy1 + (static_cast<double>(l.qy2) - l.qy1) * (x - l.x1) / (l.x2 - l.x1);
    }
    return q;
}

// The abscissae where a load starts, ends or stands, with both member ends, sorted.
std::vector<double> breakpoints(const MemberState& s) {
    const double length = s.length;
    std::vector<double> b{0.0, length};
    auto add = [&](double x) {
        if (x > 0 && x < length) b.push_back(x);
    };
    for (const MemberLineLoad& l : s.loads.lines) {
        add(l.x1);
        add(l.x2);
    }
    for (const MemberPointLoad& p : s.loads.points) add(p.x);
    std::sort(b.begin(), b.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return b;
}

// Points strictly inside [b0, b1] where V = v0 + qa*t + g*t^2/2 changes sign (t = x - b0).
void add_sign_changes(std::vector<Station>& out, double b0, double b1, double v0, double qa,
                      double qb) {
    const double h = b1 - b0;
    // The roots are those of a*t^2 + b*t + c, with a half the slope of the load. For a uniform
    // load a is 0: v0 = 10 and q = -4 give t = 2.5.
    const double a = (qb - qa) / (2 * h), b = qa, c = v0;
    std::vector<double> roots;
    if (a == 0) {
        if (b != 0) roots.push_back(-c / b);
    } else {
        const double disc = b * b - 4 * a * c;
        // With disc = 0 the shear touches zero without changing sign, so such a point is left out.
        if (disc > 0) {
            // Giving the root the sign of b avoids subtracting two nearly equal numbers; the
            // second root then follows from the product of the roots, c / a.
            const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
            roots.push_back(q / a);
            if (q != 0) roots.push_back(c / q);
        }
    }
    // Roots at an interval's ends are dropped, as the ends have stations of their own. A sign
    // change by a jump at a point load is covered by its left and right stations.
    const double margin = 1e-7 * h;
    for (double t : roots) {
        if (t > margin && t < h - margin) {
            out.push_back({static_cast<float>(b0 + t), PointKind::extreme, true});
        }
    }
}

// Sorting and comparing by the same key puts repeats next to each other, which std::unique needs.
// The kind is part of the key, so one x can stay in the list as both grid and load-start.
auto station_key(const Station& s) {
    return std::make_tuple(s.x, s.with_point_loads_at_x, static_cast<int>(s.kind));
}

void sort_unique(std::vector<Station>& v) {
    auto less = [](const Station& a, const Station& b) { return station_key(a) < station_key(b); };
    auto same = [](const Station& a, const Station& b) { return station_key(a) == station_key(b); };
    std::sort(v.begin(), v.end(), less);
    v.erase(std::unique(v.begin(), v.end(), same), v.end());
}

}  // namespace

MemberState member_state(const ProjectResults& p, const CaseResults& c, int m) {
    const Geometry& g = p.geometry;
    const Member& mem = g.member(m);
    const Axes<float> axes = member_axes<float>(g, m);
    MemberState s;
    s.length = axes.length;
    s.cos = axes.cos;
    s.sin = axes.sin;
    s.ea = static_cast<double>(p.e) * mem.area;
    s.ei = static_cast<double>(p.e) * mem.inertia;
    s.end_actions = c.results.members.at(static_cast<std::size_t>(m - 1));
    const SixValues& dj = c.results.joints.at(static_cast<std::size_t>(mem.jj - 1));
    const SixValues& dk = c.results.joints.at(static_cast<std::size_t>(mem.jk - 1));
    // The first three values of each joint are taken, still in global axes; station_values turns
    // the translations into member axes.
    s.end_displacements = {dj[0], dj[1], dj[2], dk[0], dk[1], dk[2]};
    s.loads = c.member_loads.at(static_cast<std::size_t>(m - 1));
    return s;
}

MemberState combined_state(const std::vector<const MemberState*>& states,
                           const std::vector<float>& factors) {
    MemberState out;
    // Without states the result is a default member of length 1. Otherwise the geometry and
    // stiffness come from the first state, so all states must belong to the same member.
    if (states.empty()) return out;
    out.length = states[0]->length;
    out.cos = states[0]->cos;
    out.sin = states[0]->sin;
    out.ea = states[0]->ea;
    out.ei = states[0]->ei;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const float f = factors.at(i);
        // Skipping a zero factor also keeps that case's loads from adding breakpoints and stations
        // to the combination.
        if (f == 0) continue;
        const MemberState& s = *states[i];
        for (int k = 0; k < 6; ++k) {
            out.end_actions[k] += f * s.end_actions[k];
            out.end_displacements[k] += f * s.end_displacements[k];
        }
        // The load is copied by value, so scaling leaves the source state unchanged. Positions
        // stay unscaled, and overlapping loads are kept side by side because actions_at sums them.
        for (MemberLineLoad l : s.loads.lines) {
            l.qx1 *= f;
            l.qx2 *= f;
            l.qy1 *= f;
            l.qy2 *= f;
            out.loads.lines.push_back(l);
        }
        for (MemberPointLoad p : s.loads.points) {
            p.px *= f;
            p.py *= f;
            out.loads.points.push_back(p);
        }
        out.loads.thermal_strain += f * s.loads.thermal_strain;
        out.loads.thermal_curvature += f * s.loads.thermal_curvature;
    }
    return out;
}

const char* point_name(PointKind kind) {
    switch (kind) {
        case PointKind::grid:
            return "grid";
        case PointKind::load_left:
            return "load-left";
        case PointKind::load_right:
            return "load-right";
        case PointKind::load_start:
            return "load-start";
        case PointKind::load_end:
            return "load-end";
        case PointKind::extreme:
            return "extreme";
    }
    return "";
}

std::vector<Station> member_stations(const MemberState& s) {
    const float length = s.length;
    std::vector<Station> out;
    for (int i = 0; i <= 20; ++i) {
        // The last point takes the length itself, so rounding cannot leave it short of end K or
        // beyond it.
        const float x = i == 20 ? length : static_cast<float>(static_cast<double>(length) * i / 20);
        out.push_back({x, PointKind::grid, i != 0});
    }
    auto inside = [&](float x) { return x >= 0 && x <= length; };
    for (const MemberLineLoad& l : s.loads.lines) {
        if (inside(l.x1)) out.push_back({l.x1, PointKind::load_start, true});
        if (inside(l.x2)) out.push_back({l.x2, PointKind::load_end, true});
    }
    for (const MemberPointLoad& p : s.loads.points) {
        if (!inside(p.x)) continue;
        out.push_back({p.x, PointKind::load_left, false});
        out.push_back({p.x, PointKind::load_right, true});
    }
    const std::vector<double> b = breakpoints(s);
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        const double b0 = b[i], b1 = b[i + 1];
        // The shear is taken after any point load at b0, since the interval starts beyond that
        // jump.
        const double v0 = actions_at(s, b0, true).v;
        add_sign_changes(out, b0, b1, v0, transverse_at(s, b0, b0, b1),
                         transverse_at(s, b1, b0, b1));
    }
    sort_unique(out);
    return out;
}

std::vector<Station> merged_stations(const std::vector<std::vector<Station>>& lists) {
    std::vector<Station> out;
    for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
    sort_unique(out);
    return out;
}

std::vector<StationValues> station_values(const MemberState& s, const std::vector<Station>& at) {
    const double length = s.length;
    // Abscissae of the integration: every station and every load breakpoint, so that the
    // curvature is one polynomial on each piece.
    std::vector<double> xs = breakpoints(s);
    for (const Station& st : at) {
        if (st.x >= 0 && st.x <= length) xs.push_back(st.x);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    // Curvature and strain at x: M/EI plus the thermal curvature, N/EA plus the thermal strain.
    auto deformation = [&](double x) {
        // The side of a point load does not matter here: the Gauss points lie strictly inside a
        // piece, and point loads on the member stand at the ends of pieces.
        const Actions a = actions_at(s, x, true);
        return std::pair{(s.ei > 0 ? a.m / s.ei : 0) + s.loads.thermal_curvature,
                         (s.ea > 0 ? a.n / s.ea : 0) + s.loads.thermal_strain};
    };
    // Integrals from end J: slope change, deflection change with zero start slope, elongation;
    // Gauss-Legendre with three points on each piece, exact for the quartic integrands of
    // linear loads.
    std::vector<double> vrel(xs.size(), 0.0), urel(xs.size(), 0.0);
    double slope = 0;
    const double root = std::sqrt(0.6);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double a = xs[i - 1], b = xs[i];
        const double mid = (a + b) / 2, half = (b - a) / 2;
        double turn = 0, bend = 0, stretch = 0;
        for (const auto& [offset, weight] :
             {std::pair{-root, 5.0 / 9}, std::pair{0.0, 8.0 / 9}, std::pair{root, 5.0 / 9}}) {
            const double x = mid + offset * half;
            const auto [kappa, eps] = deformation(x);
            turn += weight * half * kappa;
            // Curvature at x turns the rest of the piece, so it moves end b by the lever b - x.
            // This factor raises the cubic moment to the fourth degree; three points are exact up
            // to the fifth.
            bend += weight * half * (b - x) * kappa;
            stretch += weight * half * eps;
        }
        // Uses the slope at the start of the piece, so slope may be updated only after this line.
        vrel[i] = vrel[i - 1] + slope * (b - a) + bend;
        urel[i] = urel[i - 1] + stretch;
        slope += turn;
    }

    const double c = s.cos, sn = s.sin;
    const auto& d = s.end_displacements;
    const double uj = d[0] * c + d[1] * sn, vj = -d[0] * sn + d[1] * c;
    const double uk = d[3] * c + d[4] * sn, vk = -d[3] * sn + d[4] * c;
    // The start slope is chosen so that the curve meets vk at end K; the stored joint rotations
    // are not used. With vj = vk = 0, vrel.back() = 0.02 and length 4 it is -0.005.
    const double start_slope = (vk - vj - vrel.back()) / length;
    // The part of the end movement that the strains do not explain is spread linearly along the
    // member, so u equals uk at K even when ea is 0.
    const double axial_mismatch = uk - uj - urel.back();

    std::vector<StationValues> out;
    out.reserve(at.size());
    for (const Station& st : at) {
        const double x = st.x;
        // Every station within the member was put into xs, so the search finds its exact entry; an
        // x beyond the last entry falls back to that entry.
        const auto it = std::lower_bound(xs.begin(), xs.end(), x);
        const std::size_t i =
            it == xs.end() ? xs.size() - 1 : static_cast<std::size_t>(it - xs.begin());
        const double v = vj + start_slope * x + vrel[i];
        const double u = uj + urel[i] + axial_mismatch * x / length;
        // The side of a point load affects N, V and M alone; the displacements are continuous
        // there and come out equal on both sides.
        const Actions a = actions_at(s, x, st.with_point_loads_at_x);
        out.push_back({st, static_cast<float>(a.n), static_cast<float>(a.v),
                       static_cast<float>(a.m), static_cast<float>(u * c - v * sn),
                       static_cast<float>(u * sn + v * c)});
    }
    return out;
}

}  // namespace kaldex::post
