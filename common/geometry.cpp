/*
 * Reads, derives and writes the frame's geometry text and numbers its degrees of freedom.
 * read_geometry takes the sections in the order geometry_text puts them out, so the two must
 * change together. derive works out lengths, cosines, section properties, releases, nrd and nb
 * from the entered data and has to run before geometry_text, which writes those values as they
 * stand. equation_numbers depends on nrd as well, through nf().
 */
#include "geometry.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "errors.h"
#include "file_limits.h"
#include "numfmt.h"
#include "project_files.h"

namespace kaldex {

// Restraints stand in entry order, so this searches the list. An unlisted joint comes back with
// its number and zero codes, just like a listed joint whose codes are all 0; is_restrained tells
// the two apart.
Restraint Geometry::restraint_of(int j) const {
    for (const Restraint& r : restraints) {
        if (r.joint == j) return r;
    }
    Restraint free;
    free.joint = j;
    return free;
}

bool Geometry::is_restrained(int j) const {
    for (const Restraint& r : restraints) {
        if (r.joint == j) return true;
    }
    return false;
}

std::uintmax_t geometry_file_limit() {
    // Numbers of the header and of each record.
    constexpr std::uintmax_t header = 10, restraint = 4, member = 10, joint = 2, section = 2,
                             pinned = 3;
    // At the limits this is 10 + 1600 + 8000 + 800 + 1600 + 2400 = 14410 numbers. Restraints count
    // once a joint and pinned records once a member, because read_geometry refuses duplicates.
    return text_file_limit(header + restraint * kMaxJoints + member * kMaxMembers +
                               joint * kMaxJoints + section * 2 * kMaxSectionTypes +
                               pinned * kMaxMembers,
                           2);
}

Geometry read_geometry(const ProjectFile& f, GeometryExtent extent) {
    NumberReader in(read_file_within(f, geometry_file_limit()), f.display);
    Geometry g;
    g.name = in.next_line();
    g.date = in.next_line();
    int nm = in.next_int(1, kMaxMembers, "number of members");
    int nj = in.next_int(1, kMaxJoints, "number of joints");
    int nr = in.next_int(0, nj, "number of restrained joints");
    g.nrd = in.next_int(0, 3 * nr, "number of restrained degrees of freedom");
    g.nb = in.next_int(3, 3 * kMaxJoints, "half-bandwidth");
    g.e = in.next_single();
    g.alpha = in.next_single();
    int nrs = in.next_int(0, kMaxMembers, "number of rectangular sections");
    int nos = in.next_int(0, kMaxMembers, "number of other sections");
    int np = in.next_int(0, nm, "number of pinned members");
    if (nrs > kMaxSectionTypes || nos > kMaxSectionTypes) {
        in.fail("more than " + std::to_string(kMaxSectionTypes) + " section types of one kind");
    }
    int types = nrs + nos;
    // Sizes are known from the header; readers of the header alone still see the counts.
    g.members.resize(static_cast<std::size_t>(nm));
    g.joints.resize(static_cast<std::size_t>(nj));
    g.rectangular.resize(static_cast<std::size_t>(nrs));
    g.other.resize(static_cast<std::size_t>(nos));
    g.restraints.resize(static_cast<std::size_t>(nr));
    g.pinned.resize(static_cast<std::size_t>(np));
    // From here an early return leaves the unread lists at full size with default elements; a
    // member's jj is then 0, which joint() cannot look up.
    if (extent == GeometryExtent::header) return g;

    std::set<int> seen;
    int codes = 0;
    for (Restraint& r : g.restraints) {
        r.joint = in.next_int(1, nj, "restrained joint number");
        if (!seen.insert(r.joint).second) {
            in.fail("joint " + std::to_string(r.joint) + " is restrained twice");
        }
        for (int& c : r.code) {
            c = in.next_int(0, 1, "restraint code");
            codes += c;
        }
    }
    // nf() subtracts nrd, so a count that disagrees with the codes would shift the equation
    // numbers of the restrained freedoms.
    if (codes != g.nrd) in.fail("restrained degrees of freedom do not match the restraints");
    if (extent == GeometryExtent::restraints) return g;

    // Checked only once members are to be read, so a file without section types still serves the
    // shorter extents. The section numbers below need a range of at least 1..1.
    if (types < 1) in.fail("no section types");
    int widest = 0;
    for (Member& m : g.members) {
        m.jj = in.next_int(1, nj, "member end joint");
        m.jk = in.next_int(1, nj, "member end joint");
        m.length = in.next_single();
        m.cos = in.next_single();
        m.sin = in.next_single();
        m.release_j = in.next_int(0, 1, "release flag");
        m.release_k = in.next_int(0, 1, "release flag");
        m.area = in.next_single();
        m.inertia = in.next_single();
        m.section = in.next_int(1, types, "section type");
        widest = std::max(widest, std::abs(m.jk - m.jj));
    }
    // A stored value larger than needed is accepted. A member from joint 4 to joint 9 needs at
    // least 3 * 5 + 3 = 18.
    if (g.nb < 3 * widest + 3) in.fail("half-bandwidth too small for the members");
    if (extent == GeometryExtent::members) return g;

    for (Joint& j : g.joints) {
        j.x = in.next_single();
        j.y = in.next_single();
    }
    if (extent == GeometryExtent::joints) return g;

    for (RectangularSection& s : g.rectangular) {
        s.b = in.next_single();
        s.h = in.next_single();
    }
    for (OtherSection& s : g.other) {
        s.inertia = in.next_single();
        s.area = in.next_single();
    }
    if (extent == GeometryExtent::sections) return g;

    seen.clear();
    for (PinnedMember& p : g.pinned) {
        p.member = in.next_int(1, nm, "pinned member number");
        if (!seen.insert(p.member).second) {
            in.fail("member " + std::to_string(p.member) + " is pinned twice");
        }
        p.release_j = in.next_int(0, 1, "release flag");
        p.release_k = in.next_int(0, 1, "release flag");
    }
    return g;
}

namespace {

// A derived value that no file can hold comes from the geometry's data (joints too far apart,
// a section too large): the geometry file is named.
[[noreturn]] void unstorable(const Config& cfg, const std::string& fault) {
    throw DataError(geometry_file(cfg).display + ": " + fault);
}

}  // namespace

// Expects joint and section numbers already in range: a wrong one fails in at() with
// std::out_of_range, not a DataError. A throw partway leaves earlier members updated and nrd and
// nb at their old values.
void derive(Geometry& g, const Config& cfg) {
    const float factor = cfg.units_factor();
    const float divisor = cfg.inertia_divisor();
    int widest = 0;
    for (std::size_t i = 0; i < g.members.size(); ++i) {
        Member& m = g.members[i];
        const Axes<float> axes = member_axes<float>(g, static_cast<int>(i) + 1);
        auto member = [i] { return "member " + std::to_string(i + 1); };
        // Finite coordinates can still overflow here: for joints 1e20 apart the square is 1e40,
        // beyond float, and the length becomes infinite.
        if (!std::isfinite(axes.length)) unstorable(cfg, member() + " is too long to store");
        m.length = axes.length;
        m.cos = axes.cos;
        m.sin = axes.sin;
        if (m.section <= g.nrs()) {
            const RectangularSection& s = g.rectangular.at(static_cast<std::size_t>(m.section - 1));
            m.area = s.b * s.h / factor;
            // Uses the area just set, so the order matters: b = 30 and h = 50 give 1500 / factor,
            // then 2500 times that area / divisor.
            m.inertia = s.h * s.h * m.area / divisor;
        } else {
            // Other types are numbered after the rectangular ones: with 3 rectangular types,
            // section 5 is other[1].
            const OtherSection& s = g.other.at(static_cast<std::size_t>(m.section - g.nrs() - 1));
            m.inertia = s.inertia;
            m.area = s.area;
        }
        if (!std::isfinite(m.area) || !std::isfinite(m.inertia)) {
            unstorable(cfg, member() + ": its section type " + std::to_string(m.section) +
                                " gives an area or a moment of inertia too large to store");
        }
        // Cleared first, so a member whose pinned record was removed keeps no old release.
        m.release_j = 0;
        m.release_k = 0;
        for (const PinnedMember& p : g.pinned) {
            if (p.member == static_cast<int>(i) + 1) {
                m.release_j = p.release_j;
                m.release_k = p.release_k;
            }
        }
        widest = std::max(widest, std::abs(m.jk - m.jj));
    }
    g.nrd = 0;
    for (const Restraint& r : g.restraints) g.nrd += r.code[0] + r.code[1] + r.code[2];
    g.nb = 3 * widest + 3;
}

std::string geometry_text(const Geometry& g) {
    std::string t = g.name + "\n" + g.date + "\n";
    t += free_int(g.nm()) + free_int(g.nj()) + free_int(g.nr()) + free_int(g.nrd) + free_int(g.nb);
    t += stored_single(g.e) + stored_single(g.alpha);
    t += free_int(g.nrs()) + free_int(g.nos()) + free_int(g.np());
    for (const Restraint& r : g.restraints) {
        t += free_int(r.joint) + free_int(r.code[0]) + free_int(r.code[1]) + free_int(r.code[2]);
    }
    for (const Member& m : g.members) {
        t += free_int(m.jj) + free_int(m.jk) + stored_single(m.length) + stored_single(m.cos) +
             stored_single(m.sin) + free_int(m.release_j) + free_int(m.release_k) +
             stored_single(m.area) + stored_single(m.inertia) + free_int(m.section);
    }
    for (const Joint& j : g.joints) t += stored_single(j.x) + stored_single(j.y);
    for (const RectangularSection& s : g.rectangular) t += stored_single(s.b) + stored_single(s.h);
    for (const OtherSection& s : g.other) t += stored_single(s.inertia) + stored_single(s.area);
    for (const PinnedMember& p : g.pinned) {
        t += free_int(p.member) + free_int(p.release_j) + free_int(p.release_k);
    }
    return t;
}

void write_geometry(const ProjectFile& f, const Geometry& g) {
    replace_file(f, geometry_text(g));
}

std::vector<int> equation_numbers(const Geometry& g) {
    std::vector<int> code(static_cast<std::size_t>(3 * g.nj()), 0);
    for (const Restraint& r : g.restraints) {
        // Joint 2 fills slots 3 to 5. The index is unchecked, so joint numbers must lie in 1..nj.
        for (int k = 0; k < 3; ++k) code[static_cast<std::size_t>(3 * r.joint - 3 + k)] = r.code[k];
    }
    int nf = g.nf();
    std::vector<int> eq(code.size());
    int s = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // s counts the restrained freedoms up to and including this one. With 3 joints and only
        // joint 1 restrained, by codes 1, 1, 0, nf is 7: the first two freedoms get 8 and 9, the
        // third 3 - 2 = 1, and the last 9 - 2 = 7.
        s += code[i];
        eq[i] = code[i] == 0 ? static_cast<int>(i) + 1 - s : nf + s;
    }
    return eq;
}

}  // namespace kaldex
