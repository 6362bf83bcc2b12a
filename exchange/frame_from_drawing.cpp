/*
 * Builds a frame of the suite from the lines and points of a drawing. frame_from_drawing checks
 * the lines, cuts them with split_lines, gives the ends of the pieces provisional joint numbers,
 * collects members and sections, makes sure the frame hangs together, attaches the supports and at
 * last renumbers the joints for a narrow band. The cutting has to precede the joints, because a
 * joint arises only at the end of a piece. Geometry is compared in drawing units throughout; the
 * scale to project units is applied when the final joints are stored.
 */
#include "frame_from_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

#include "band_renumbering.h"
#include "common/errors.h"
#include "joint_places.h"
#include "layer_names.h"

namespace kaldex {

namespace {

struct Point {
    double x, y;
};

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::string place(Point p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.6g, %.6g)", p.x, p.y);
    return buf;
}

// A line or a piece of one, its ends in drawing units. Layer and handle have already been through
// shown_text, so messages use them as they stand.
struct MemberLine {
    Point a, b;
    std::string layer, handle;
    SectionLayer section;
};

// Parameter t in (0, 1) of the point of segment a-b nearest p, when p lies on it within tol.
bool on_interior(Point a, Point b, Point p, double tol, double& t) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // The foot of the perpendicular from p, as a fraction of a-b. The division needs a line of
    // some length, which frame_from_drawing ensures by refusing lines no longer than the tolerance
    // before it splits them.
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    double len = std::sqrt(len2);
    // Also turns away feet beyond either end, where one of the two products is negative. A point
    // within tol of an end belongs to the joint there and must not cut the line.
    if (t * len <= tol || (1 - t) * len <= tol) return false;
    return distance({a.x + t * dx, a.y + t * dy}, p) <= tol;
}

// Parameters on a-b and on c-d where the two cross, away from all four ends by more than tol
// (an end on the other line is a T-junction, not a crossing).
bool crossing(Point a, Point b, Point c, Point d, double tol, double& t, double& u) {
    double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    double den = rx * sy - ry * sx;
    // Parallel lines never count as crossing, even when they overlap; their overlap is found
    // through their ends. Lines from 0 to 10 and from 5 to 15 on one axis are cut at 5 and at 10,
    // and the two pieces from 5 to 10 are then refused as joining the same joints.
    if (den == 0) return false;
    double qx = c.x - a.x, qy = c.y - a.y;
    // Solves a + t r = c + u s. For (0,0)-(4,4) and (0,4)-(4,0), den is -32 and both t and u are
    // -16 / -32 = 0.5, the middle of both lines.
    t = (qx * sy - qy * sx) / den;
    u = (qx * ry - qy * rx) / den;
    const double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
    return t * lr > tol && (1 - t) * lr > tol && u * ls > tol && (1 - u) * ls > tol;
}

struct Splitting {
    std::vector<MemberLine> lines;
    int split_at_ends = 0;  // lines cut where another line ends on them
    int crossings = 0;      // pairs of lines that cross
};

// The pieces of a line between its cuts (parameters along it), cuts closer than tol merged.
void add_pieces(const MemberLine& l, std::vector<double> cuts, double tol,
                std::vector<MemberLine>& out) {
    std::sort(cuts.begin(), cuts.end());
    const double len = distance(l.a, l.b);
    std::vector<double> kept{0};
    for (double t : cuts)
        if ((t - kept.back()) * len > tol) kept.push_back(t);
    // A last cut within tol of the far end gives way to that end, so that no sliver is left there.
    // The start, 0, is never dropped.
    if ((1 - kept.back()) * len <= tol && kept.size() > 1) kept.pop_back();
    kept.push_back(1);
    auto at = [&](double t) {
        return Point{l.a.x + t * (l.b.x - l.a.x), l.a.y + t * (l.b.y - l.a.y)};
    };
    for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
        MemberLine piece = l;
        // The outer pieces take the line's own end points rather than computed ones, which keeps
        // rounding out of them. A line "2F" cut once yields "2F.1" and "2F.2"; an uncut line keeps
        // its handle.
        piece.a = k == 0 ? l.a : at(kept[k]);
        piece.b = k + 2 == kept.size() ? l.b : at(kept[k + 1]);
        if (kept.size() > 2) piece.handle += "." + std::to_string(k + 1);
        out.push_back(piece);
    }
}

// Every line cut where another line ends on its interior (a T-junction), and where two lines
// cross when `at_crossings`. Pairs are found by a sweep over the lines sorted by their left
// ends: only lines whose boxes overlap (within tol) are compared.
Splitting split_lines(const std::vector<MemberLine>& lines, double tol, bool at_crossings) {
    const std::size_t n = lines.size();
    std::vector<std::vector<double>> cuts(n);
    std::vector<bool> at_end(n, false);
    auto left = [&](std::size_t i) { return std::min(lines[i].a.x, lines[i].b.x); };
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    // Sorts indices and leaves the lines in place, so that cuts and at_end keep the drawing's
    // order and the pieces come out in it.
    std::sort(order.begin(), order.end(),
              [&](std::size_t p, std::size_t q) { return left(p) < left(q); });
    auto ends_on = [&](std::size_t i, std::size_t j) {  // the ends of j on the interior of i
        double t;
        for (Point p : {lines[j].a, lines[j].b}) {
            if (!on_interior(lines[i].a, lines[i].b, p, tol, t)) continue;
            cuts[i].push_back(t);
            at_end[i] = true;
        }
    };
    Splitting out;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        const MemberLine& li = lines[i];
        const double right = std::max(li.a.x, li.b.x) + tol;
        const double low = std::min(li.a.y, li.b.y) - tol, high = std::max(li.a.y, li.b.y) + tol;
        // Once a left end lies beyond this line's right end, so do those after it, and the search
        // can stop. A pair is met once, from the line that comes first in the order, which is why
        // the ends are tested both ways below.
        for (std::size_t m = k + 1; m < n && left(order[m]) <= right; ++m) {
            const std::size_t j = order[m];
            const MemberLine& lj = lines[j];
            if (std::max(lj.a.y, lj.b.y) < low || std::min(lj.a.y, lj.b.y) > high) continue;
            ends_on(i, j);
            ends_on(j, i);
            double t, u;
            if (!crossing(li.a, li.b, lj.a, lj.b, tol, t, u)) continue;
            // Counted even when crossings are not cut: frame_from_drawing uses the number to
            // suggest --split when the frame falls into pieces.
            ++out.crossings;
            if (!at_crossings) continue;
            cuts[i].push_back(t);
            cuts[j].push_back(u);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Counts lines, not cuts: a beam over three inner columns adds 1.
        out.split_at_ends += at_end[i] ? 1 : 0;
        add_pieces(lines[i], cuts[i], tol, out.lines);
    }
    return out;
}

// The handle of a member that the first member's piece does not reach, or "".
std::string unjoined_member(const std::vector<Member>& members, int nj,
                            const std::vector<std::string>& handles, int& pieces) {
    // A union-find forest over the joints: joints with the same root are connected. Entry 0 is
    // unused, as joints are numbered from 1.
    std::vector<int> parent(static_cast<std::size_t>(nj) + 1);
    for (int j = 0; j <= nj; ++j) parent[static_cast<std::size_t>(j)] = j;
    auto root = [&](int j) {
        while (parent[static_cast<std::size_t>(j)] != j) j = parent[static_cast<std::size_t>(j)];
        return j;
    };
    // Hangs the root of one end under the root of the other. For a member that closes a loop the
    // two roots are equal and nothing changes.
    for (const Member& m : members) parent[static_cast<std::size_t>(root(m.jj))] = root(m.jk);
    pieces = 0;
    // A piece has exactly one joint that is its own parent, so counting those counts the pieces:
    // members 1-2, 2-3 and 4-5 give 2.
    for (int j = 1; j <= nj; ++j) pieces += root(j) == j ? 1 : 0;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (root(members[i].jj) != root(members.front().jj)) return handles[i];
    return "";
}

// A coordinate of the drawing in project units must be a single-precision number.
template <class Fail>
void check_coordinate(double v, double scale, const std::string& what, Fail fail) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    // Tested first, because a NaN would also fail the range test below and be reported as too
    // large.
    if (std::isnan(v)) fail(what + ": a coordinate is not a number");
    if (!(std::fabs(v * scale) <= std::numeric_limits<float>::max()))
        fail(what + ": coordinate " + buf + " is too large for the suite's single precision");
}

// The sizes a section layer names, as the single-precision numbers the geometry keeps: neither
// beyond their range nor so small that they become 0.
template <class Fail>
void check_section(const SectionLayer& s, const std::string& layer, Fail fail) {
    // Works on the double, before the sizes are cast to float for the geometry, where a value out
    // of range could no longer be recognised. Zero and negative sizes fall below the lower limit
    // too.
    auto check = [&](double v, const char* what) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        if (v > std::numeric_limits<float>::max())
            fail("layer " + layer + ": " + what + " " + buf +
                 " is too large for the suite's single precision");
        if (v < std::numeric_limits<float>::min())
            fail("layer " + layer + ": " + what + " " + buf +
                 " is too small for the suite's single precision (it would be 0)");
    };
    if (s.rectangular) {
        check(s.b, "width");
        check(s.h, "height");
    } else {
        check(s.area, "area");
        check(s.inertia, "moment of inertia");
    }
}

using SectionKey = std::tuple<bool, double, double, double, double>;
// Two section layers with equal keys share one section of the frame. The releases are left out, so
// layers that differ only in their pinned ends share it too.
SectionKey key_of(const SectionLayer& s) {
    return {!s.rectangular, s.b, s.h, s.area, s.inertia};
}

}  // namespace

// The length of one millimetre in the drawing's unit, such as 1 / 25.4 in a drawing in inches.
// Metres and codes not listed both get 0.001; unlike drawing_scale, this never refuses a unit.
double millimetre_in_drawing_units(int insunits) {
    switch (insunits) {
        case 1:
            return 1 / 25.4;
        case 2:
            return 1 / 304.8;
        case 4:
            return 1;
        case 5:
            return 0.1;
        default:
            return 0.001;
    }
}

// An empty string stands for a code that drawing_scale would refuse.
std::string drawing_unit_name(int insunits) {
    switch (insunits) {
        case 0:
        case 6:
            return "metres";
        case 1:
            return "inches";
        case 2:
            return "feet";
        case 4:
            return "millimetres";
        case 5:
            return "centimetres";
        default:
            return "";
    }
}

// The factor from drawing units to project units, metres or feet: millimetres give 0.001 in a
// metric project, inches 0.0254 / 0.3048 = 0.08333 in one in feet. A code without a known length
// throws rather than letting a size be assumed.
double drawing_scale(int insunits, bool metric, const std::string& source) {
    double metres;
    switch (insunits) {
        case 0:
        case 6:
            metres = 1;
            break;
        case 1:
            metres = 0.0254;
            break;
        case 2:
            metres = 0.3048;
            break;
        case 4:
            metres = 0.001;
            break;
        case 5:
            metres = 0.01;
            break;
        default:
            throw DataError(
                source + ": drawing unit $INSUNITS " + std::to_string(insunits) +
                " is not metres, millimetres, centimetres, feet or inches (use --units)");
    }
    return metric ? metres : metres / 0.3048;
}

ImportedFrame frame_from_drawing(const Drawing& d, const DrawingSettings& s,
                                 const std::string& source) {
    // Always throws, so the code after a failed check may rely on what was checked, as with the
    // dereference of meaning below.
    auto fail = [&](const std::string& text) -> void { throw DataError(source + ": " + text); };
    ImportedFrame f;
    for (const auto& [kind, n] : d.other_entities) f.ignored[kind] += n;
    std::vector<MemberLine> lines;
    auto too_many = [&] {
        fail("more than " + std::to_string(kMaxMembers) +
             " LINEs on section layers (the suite takes 2 to " + std::to_string(kMaxMembers) +
             " members)");
    };
    // The reader stopped keeping lines at this point, so d.lines is incomplete and must not be
    // turned into a frame.
    if (d.lines_beyond > 0) too_many();
    for (const DrawingLine& l : d.lines) {
        std::string fault;
        auto meaning = layer_meaning(l.layer, fault);
        if (!meaning) fail(fault);
        // A drawing read with DrawingLayers::all still holds lines of other layers. They are
        // counted under the same wording the reader uses, so both counts meet in one entry.
        if (meaning->kind != LayerMeaning::Kind::section) {
            ++f.ignored["LINE on layer " + shown_text(l.layer)];
            continue;
        }
        MemberLine m{{l.x1, l.y1},
                     {l.x2, l.y2},
                     shown_text(l.layer),
                     shown_text(l.handle),
                     meaning->section};
        const std::string what = "line " + m.handle + " on layer " + m.layer;
        // Must come before the length test: with a NaN coordinate the distance is no number, its
        // comparison is false and the line would pass.
        for (double v : {l.x1, l.y1, l.x2, l.y2}) check_coordinate(v, s.scale, what, fail);
        if (distance(m.a, m.b) <= s.tolerance) fail(what + " has zero length at " + place(m.a));
        check_section(m.section, m.layer, fail);
        lines.push_back(m);
        // The count first: a drawing of many more lines than the suite takes is refused before
        // any end is matched.
        if (lines.size() > static_cast<std::size_t>(kMaxMembers)) too_many();
    }
    // Lines the reader counted elsewhere tell a drawing without lines from one whose lines are on
    // the wrong layers, which gets the next message.
    if (d.lines.empty() && d.lines_elsewhere == 0) fail("the drawing has no LINE");
    if (lines.empty())
        fail("no LINE is on a section layer (such as SECTION-30x50 or PROPS-A0.12-I0.0016)");
    // T-junctions are cut in any case; s.split decides only whether crossings are cut as well.
    Splitting split = split_lines(lines, s.tolerance, s.split);
    lines = std::move(split.lines);
    f.split_at_ends = split.split_at_ends;
    f.crossings = split.crossings;
    // The pieces are members too: counted again.
    if (lines.size() > static_cast<std::size_t>(kMaxMembers))
        fail(std::to_string(lines.size()) + " members once the lines are split where others end" +
             (s.split ? " or cross" : "") + " on them (the suite takes 2 to " +
             std::to_string(kMaxMembers) + ")");

    double extent = 0;
    for (const MemberLine& l : lines)
        extent = std::max(
            {extent, std::fabs(l.a.x), std::fabs(l.a.y), std::fabs(l.b.x), std::fabs(l.b.y)});
    JointPlaces found(s.tolerance, extent);
    // Gives the joint's number from 1. With create false a place without a joint gives 0 and adds
    // none.
    auto joint_at = [&](Point p, bool create) { return found.at(p.x, p.y, create); };
    auto joint_place = [&](int j) {
        const auto& p = found.places()[static_cast<std::size_t>(j - 1)];
        return Point{p.first, p.second};
    };
    Geometry& g = f.geometry;
    std::vector<SectionKey> rect_keys, other_keys;
    std::vector<SectionLayer> rect_sections, other_sections;
    std::vector<std::string> rect_layers, other_layers;
    std::map<std::pair<int, int>, std::string> by_ends;
    std::vector<int> section_index;  // per member: rectangular index or -(other index)-1
    for (const MemberLine& l : lines) {
        Member m;
        // The line's first point becomes end J, so the direction it was drawn in decides which end
        // release_j applies to.
        m.jj = joint_at(l.a, true);
        m.jk = joint_at(l.b, true);
        if (m.jj == m.jk)
            fail("line " + l.handle + " on layer " + l.layer + " has zero length at " + place(l.a));
        // The smaller number goes first in the key, so that a line drawn backwards over another is
        // found as its duplicate.
        auto [it, fresh] = by_ends.emplace(std::minmax(m.jj, m.jk), l.handle);
        if (!fresh)
            fail("lines " + it->second + " and " + l.handle + " both join " + place(l.a) + " and " +
                 place(l.b));
        auto& keys = l.section.rectangular ? rect_keys : other_keys;
        auto& sections = l.section.rectangular ? rect_sections : other_sections;
        SectionLayer plain = l.section;
        // The releases belong to the member, through g.pinned, and not to the section stored here.
        plain.release_j = plain.release_k = 0;
        auto found = std::find(keys.begin(), keys.end(), key_of(plain));
        int index = static_cast<int>(found - keys.begin());
        if (found == keys.end()) {
            keys.push_back(key_of(plain));
            sections.push_back(plain);
            (l.section.rectangular ? rect_layers : other_layers).push_back(l.layer);
        }
        // The sign keeps the two lists apart until the number of rectangular sections is known:
        // rectangular index 0 stays 0, other index 0 becomes -1.
        section_index.push_back(l.section.rectangular ? index : -index - 1);
        g.members.push_back(m);
        f.member_handles.push_back(l.handle);
        // g.nm() already counts the member just added and so is its number; this has to stay after
        // the push_back.
        if (l.section.release_j || l.section.release_k)
            g.pinned.push_back({g.nm(), l.section.release_j, l.section.release_k});
    }
    for (const SectionLayer& r : rect_sections)
        g.rectangular.push_back({static_cast<float>(r.b), static_cast<float>(r.h)});
    for (const SectionLayer& o : other_sections)
        g.other.push_back({static_cast<float>(o.inertia), static_cast<float>(o.area)});
    // Rectangular layers first, then the others, in the order of the section numbers. A section
    // shared by several layers carries the name of the first one met.
    f.section_layers = rect_layers;
    f.section_layers.insert(f.section_layers.end(), other_layers.begin(), other_layers.end());
    for (std::size_t i = 0; i < g.members.size(); ++i) {
        int k = section_index[i];
        // Section numbers start at 1, with the others after the rectangular ones. With 2
        // rectangular sections, index 0 becomes 1, and -1, the first other one, becomes 2 + 1 = 3.
        g.members[i].section = k >= 0 ? k + 1 : g.nrs() - k;
    }

    const int nj = static_cast<int>(found.places().size());
    int pieces = 0;
    std::string apart = unjoined_member(g.members, nj, f.member_handles, pieces);
    if (!apart.empty())
        fail("the frame is in " + std::to_string(pieces) + " pieces: line " + apart +
             " is not joined to line " + f.member_handles.front() +
             (s.split || f.crossings == 0 ? "" : " (--split joins lines where they cross)"));

    std::map<int, Restraint> restraint_of;
    for (const DrawingPoint& p : d.points) {
        std::string fault;
        auto meaning = layer_meaning(p.layer, fault);
        if (!meaning || meaning->kind != LayerMeaning::Kind::support) {
            ++f.ignored["POINT on layer " + shown_text(p.layer)];
            continue;
        }
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            fail(shown_text(p.layer) + " support: a coordinate is not a number");
        // A support may not create a joint: one that no member reaches would be left loose in the
        // frame.
        int j = joint_at({p.x, p.y}, false);
        if (j == 0)
            fail(shown_text(p.layer) + " support at " + place({p.x, p.y}) + " is at no line end");
        Restraint r;
        r.joint = j;
        std::copy(std::begin(meaning->support.code), std::end(meaning->support.code), r.code);
        // The same support drawn twice on a joint, say as a POINT and a CIRCLE, counts once;
        // differing codes are refused.
        auto [it, fresh] = restraint_of.emplace(j, r);
        if (!fresh && !std::equal(r.code, r.code + 3, it->second.code))
            fail("two different supports at " + place(joint_place(j)));
    }
    if (restraint_of.empty())
        fail(
            "the drawing has no supports (a POINT or CIRCLE on layer FIXED, PINNED, ROLLER-X or "
            "ROLLER-Y)");
    f.supports = static_cast<int>(restraint_of.size());

    std::vector<EndJoints> ends;
    for (const Member& m : g.members) ends.push_back({m.jj, m.jk});
    // Measured on the provisional numbers, for comparison with band_after. A member from joint 1
    // to joint 9 alone makes it 3 * 8 + 3 = 27.
    f.band_before = half_bandwidth_of(ends);
    std::vector<JointPlace> places;
    for (const auto& [x, y] : found.places()) places.push_back({x, y});
    std::vector<int> number = band_reducing_numbers(nj, ends, places);
    // From here on the members carry the new numbers, while joint_place and the keys of
    // restraint_of still go by the provisional ones. The loops below translate through number, and
    // a member must not be translated twice.
    for (Member& m : g.members) {
        m.jj = number[static_cast<std::size_t>(m.jj)];
        m.jk = number[static_cast<std::size_t>(m.jk)];
    }
    g.joints.assign(static_cast<std::size_t>(nj), Joint{});
    f.joint_places.assign(static_cast<std::size_t>(nj), {0, 0});
    for (int j = 1; j <= nj; ++j) {
        Point p = joint_place(j);
        std::size_t n = static_cast<std::size_t>(number[static_cast<std::size_t>(j)] - 1);
        // The geometry gets project units in single precision; joint_places keeps the same joint,
        // under the same new number, in drawing units and double precision.
        g.joints[n] = {static_cast<float>(p.x * s.scale), static_cast<float>(p.y * s.scale)};
        f.joint_places[n] = {p.x, p.y};
    }
    for (auto& [j, r] : restraint_of) {
        r.joint = number[static_cast<std::size_t>(j)];
        g.restraints.push_back(r);
    }
    // The map ran in the order of the provisional numbers, which the renumbering does not
    // preserve.
    std::sort(g.restraints.begin(), g.restraints.end(),
              [](const Restraint& a, const Restraint& b) { return a.joint < b.joint; });
    ends.clear();
    for (const Member& m : g.members) ends.push_back({m.jj, m.jk});
    f.band_after = half_bandwidth_of(ends);
    return f;
}

}  // namespace kaldex
