/*
 * Tests printed frame results against statics and elastic theory, using the frame's own geometry
 * and loads. The printed values first pass through on_member, displacement or reaction, which undo
 * the report's sign and unit conventions; the equilibrium checks then turn member actions into
 * global axes, while compatibility stays in member axes. Each comparison goes through expect,
 * which adds a line only on a mismatch, so an empty result means the check passed. Entries absent
 * from the report count as zeros, so callers should first make sure that the end-actions and
 * displacements are complete.
 */
#include "e2e_statics.h"

#include <cmath>
#include <cstdio>

namespace kaldex::test {

namespace {

using frame::kJoints;
using frame::kMembers;

// Also carries displacements: fx and fy are then translations and m a rotation.
struct Force {
    double fx = 0, fy = 0, m = 0;
};

struct Direction {
    double c, s, length;
};

const frame::Joint& joint(int n) {
    return kJoints.at(static_cast<std::size_t>(n - 1));
}
const frame::Member& member(int n) {
    return kMembers.at(static_cast<std::size_t>(n - 1));
}

// The cosine and sine of the angle from global X to the line from J to K. From (4, 6) to (8, 9)
// the length is 5, c is 0.8 and s is 0.6. The two joints must not coincide, because the length
// divides.
Direction direction(const frame::Member& m) {
    double dx = joint(m.k).x - joint(m.j).x, dy = joint(m.k).y - joint(m.j).y;
    double l = std::hypot(dx, dy);
    return {dx / l, dy / l, l};
}

// The report prints end J's axial force and moment, and end K's shear, with the sign turned;
// these are the actions on the member in its own axes (x from J to K, y 90 degrees to the left).
std::array<double, 6> on_member(const std::array<double, 6>& p) {
    return {-p[0], p[1], -p[2], p[3], -p[4], p[5]};
}

// A member without a printed line gets zeros, which is what compatibility needs for the fixed-end
// actions of an unloaded member.
std::array<double, 6> on_member(const std::map<int, MemberLines>& lines, int m) {
    auto it = lines.find(m);
    return it == lines.end() ? std::array<double, 6>{} : on_member(it->second.values);
}

// The actions at end J and end K in global axes.
std::array<Force, 2> global(const std::array<double, 6>& a, const Direction& d) {
    // A plain rotation, which leaves moments as they are. With c 0.8 and s 0.6, an axial action of
    // 100 becomes (80, 60) and a shear of 100 becomes (-60, 80).
    return {Force{a[0] * d.c - a[1] * d.s, a[0] * d.s + a[1] * d.c, a[2]},
            Force{a[3] * d.c - a[4] * d.s, a[3] * d.s + a[4] * d.c, a[5]}};
}

// Displacements in metres and radians (the report prints cm, and Y with the sign turned).
Force displacement(const CaseReport& r, int j) {
    auto it = r.displacements.find(j);
    if (it == r.displacements.end()) return {};
    return {it->second[0] / 100, -it->second[1] / 100, it->second[2]};
}

// A joint without a support gives zeros, so joint_equilibrium can ask for any joint.
Force reaction(const CaseReport& r, int j) {
    auto it = r.supports.find(j);
    if (it == r.supports.end()) return {};
    return {-it->second[0], it->second[1], -it->second[2]};
}

void expect(std::vector<std::string>& faults, const std::string& what, double got, double want,
            double tolerance) {
    // Written as "within tolerance, return" so that a NaN, for which every such comparison is
    // false, is reported as a fault.
    if (std::fabs(got - want) <= tolerance) return;
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s is %.3f, expected %.3f (within %.2f)", what.c_str(), got,
                  want, tolerance);
    faults.push_back(buf);
}

std::string name(const frame::Case& c, const char* kind, int n, const char* quantity) {
    return c.title + " " + kind + " " + std::to_string(n) + ": " + quantity;
}

}  // namespace

std::vector<std::string> member_equilibrium(const frame::Case& c, const CaseReport& r) {
    std::vector<std::string> faults;
    for (int m = 1; m <= static_cast<int>(kMembers.size()); ++m) {
        const frame::Member& mem = member(m);
        Direction d = direction(mem);
        auto [fj, fk] = global(on_member(r.end_actions, m), d);
        double sx = fj.fx + fk.fx, sy = fj.fy + fk.fy;
        double xk = joint(mem.k).x - joint(mem.j).x, yk = joint(mem.k).y - joint(mem.j).y;
        // Moments about J, counterclockwise positive: end J's force has no arm, end K's has (xk,
        // yk). For a level member of length 4 with a load of -8000 at mid-span, K's 4000 gives
        // 16000 and the load gives -16000, so equal and opposite end moments balance.
        double moment = fj.m + fk.m + xk * fk.fy - yk * fk.fx;
        for (const frame::Resultant& load : c.member_loads) {
            if (load.member != m) continue;
            sx += load.fx;
            sy += load.fy;
            moment += (load.x - joint(mem.j).x) * load.fy - (load.y - joint(mem.j).y) * load.fx;
        }
        expect(faults, name(c, "member", m, "sum of X forces"), sx, 0, 1.5);
        expect(faults, name(c, "member", m, "sum of Y forces"), sy, 0, 1.5);
        // Rounding in the force at K is multiplied by its arm, so the allowance grows with the
        // length: 6 for a member 5 long.
        expect(faults, name(c, "member", m, "sum of moments about end J"), moment, 0, 1 + d.length);
    }
    return faults;
}

std::vector<std::string> joint_equilibrium(const frame::Case& c, const CaseReport& r) {
    std::vector<std::string> faults;
    for (int j = 1; j <= static_cast<int>(kJoints.size()); ++j) {
        // What the members take from the joint equals what is applied to it.
        Force taken, applied = reaction(r, j);
        for (int m = 1; m <= static_cast<int>(kMembers.size()); ++m) {
            const frame::Member& mem = member(m);
            if (mem.j != j && mem.k != j) continue;
            auto ends = global(on_member(r.end_actions, m), direction(mem));
            // The end that meets this joint: index 0 when the joint is the member's J, 1 when it
            // is its K.
            const Force& f = ends[mem.j == j ? 0 : 1];
            taken.fx += f.fx;
            taken.fy += f.fy;
            taken.m += f.m;
        }
        for (const frame::JointLoad& load : c.joint_loads) {
            if (load.joint != j) continue;
            applied.fx += load.fx;
            applied.fy += load.fy;
            applied.m += load.m;
        }
        expect(faults, name(c, "joint", j, "X force"), taken.fx, applied.fx, 2.5);
        expect(faults, name(c, "joint", j, "Y force"), taken.fy, applied.fy, 2.5);
        expect(faults, name(c, "joint", j, "moment"), taken.m, applied.m, 2.5);
    }
    return faults;
}

std::vector<std::string> compatibility(const CaseReport& r) {
    std::vector<std::string> faults;
    for (int m = 1; m <= static_cast<int>(kMembers.size()); ++m) {
        const frame::Member& mem = member(m);
        const frame::Section& sec = frame::kSections.at(static_cast<std::size_t>(mem.section - 1));
        Direction d = direction(mem);
        std::array<double, 6> a = on_member(r.end_actions, m), fe = on_member(r.fixed_end, m);
        Force dj = displacement(r, mem.j), dk = displacement(r, mem.k);
        // End displacements along and across the member.
        double along = (dk.fx - dj.fx) * d.c + (dk.fy - dj.fy) * d.s;
        double across = -(dk.fx - dj.fx) * d.s + (dk.fy - dj.fy) * d.c;
        // The rotation of the chord for small displacements: 0.004 across a length of 4 gives
        // 0.001. Only end rotation beyond this bends the member.
        double psi = across / d.length;
        // Both values are already divided by the length, so the formulas below use them as EA/L
        // and EI/L.
        double ea = frame::kE * sec.area / d.length, ei = frame::kE * sec.inertia / d.length;
        // The report rounds displacements to 1E-8 mt and rotations to 1E-6.
        double axial_tol = ea * 3e-8 + 3, moment_tol = 6 * ei * 6e-7 + 3;
        std::string who = "member " + std::to_string(m) + ": ";
        expect(faults, who + "axial force at K", a[3], fe[3] + ea * along, axial_tol);
        double mj, mk;
        // With one end released its moment is zero and the other end's stiffness drops from 4EI/L
        // to 3EI/L. The fixed-end moment used here must therefore already be that of the released
        // member. The branches allow for one pinned end, not two.
        if (mem.pinned_k) {
            mj = fe[2] + 3 * ei * (dj.m - psi);
            mk = 0;
        } else if (mem.pinned_j) {
            mj = 0;
            mk = fe[5] + 3 * ei * (dk.m - psi);
        } else {
            // A member that only turns as a rigid body has both end rotations equal to psi; the
            // bracket is then 2 + 1 - 3 = 0 and no moment is added.
            mj = fe[2] + 2 * ei * (2 * dj.m + dk.m - 3 * psi);
            mk = fe[5] + 2 * ei * (dj.m + 2 * dk.m - 3 * psi);
        }
        expect(faults, who + "moment at J", a[2], mj, moment_tol);
        expect(faults, who + "moment at K", a[5], mk, moment_tol);
    }
    return faults;
}

std::vector<std::string> reaction_totals(const frame::Case& c, const CaseReport& r) {
    std::vector<std::string> faults;
    Force total;
    for (const frame::Support& s : frame::kSupports) {
        Force f = reaction(r, s.joint);
        const frame::Joint& p = joint(s.joint);
        total.fx += f.fx;
        total.fy += f.fy;
        // The arms are the joint's coordinates, so moments are taken about the origin, and
        // c.sum_moment has to refer to that same point.
        total.m += f.m + p.x * f.fy - p.y * f.fx;
    }
    expect(faults, c.title + " sum of X reactions", total.fx, c.sum_rx, 2);
    expect(faults, c.title + " sum of Y reactions", total.fy, c.sum_ry, 2);
    expect(faults, c.title + " moment of the reactions about joint 1", total.m, c.sum_moment, 10);
    return faults;
}

}  // namespace kaldex::test
