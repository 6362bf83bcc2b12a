// The loads of one case on the frame. Positions and directions follow the load file's rules:
// a vertical-load record measures its positions along X from the member's left end (from its
// right end for a mirrored entry) and pushes down when positive; a horizontal-load record
// measures along Y from the lower end and pushes in +X when positive (in -X when mirrored).
#include <algorithm>
#include <cmath>

#include "common/load_cases.h"
#include "drawings/arrows.h"
#include "drawings/pictures.h"
#include "drawings/sheet.h"

namespace kaldex::drawings {

namespace {

constexpr double kDistributedDepth = 14 * kUnitsPerMm;  // arrow of the largest intensity
// Concentrated loads stand out of the rows of distributed arrows.
constexpr double kPointArrow = 18 * kUnitsPerMm;
constexpr double kJointArrow = 20 * kUnitsPerMm;

// A member as a load record sees it: the working start, the end, and the projected length.
struct LoadedMember {
    int member = 0;
    Point start, end;       // page
    double projection = 0;  // frame length unit
    bool valid = false;
    // Intensities are per length of the projection: a note when that is not the member.
    std::string per;  // "", " per horizontal m", " per vertical ft"
};

LoadedMember loaded_member(const Sheet& s, int m, bool horizontal_record, bool mirrored) {
    const Geometry& g = s.geometry();
    const Member& mb = g.member(m);
    const Joint& jj = g.joint(mb.jj);
    const Joint& jk = g.joint(mb.jk);
    bool j_first = horizontal_record ? jj.y <= jk.y : jj.x <= jk.x;
    const Joint& a = j_first ? jj : jk;
    const Joint& b = j_first ? jk : jj;
    LoadedMember l;
    l.member = m;
    l.projection = horizontal_record ? std::fabs(b.y - a.y) : std::fabs(b.x - a.x);
    if (std::fabs(l.projection - mb.length) > 1e-3 * mb.length) {
        l.per = std::string(horizontal_record ? " per vertical " : " per horizontal ") +
                s.frame_length_unit();
    }
    l.valid = l.projection > 1e-6;
    l.start = s.layout().to_page(a);
    l.end = s.layout().to_page(b);
    // A mirrored vertical load counts its positions from the right-hand end.
    if (mirrored && !horizontal_record) std::swap(l.start, l.end);
    return l;
}

// The distance from end J along member m of a point on it (page), in the shown length unit:
// what a label's data-x says, whichever end the record counts its positions from.
std::string x_from_j(const Sheet& s, int m, Point p) {
    const Member& mb = s.geometry().member(m);
    const Point j = s.joint(mb.jj), t = s.along(m);
    const double page = s.page_length(m);
    const double along = page > 0 ? ((p.x - j.x) * t.x + (p.y - j.y) * t.y) / page : 0;
    return data_number(s.units().shown(Quantity::length, along * mb.length));
}

Point at(const LoadedMember& l, double position) {
    const double t = std::clamp(position / l.projection, 0.0, 1.0);
    return {l.start.x + (l.end.x - l.start.x) * t, l.start.y + (l.end.y - l.start.y) * t};
}

// Page direction of a positive load of the record: down, or +X; mirrored horizontal loads -X.
Point load_direction(bool horizontal_record, bool mirrored) {
    if (!horizontal_record) return {0, 1};
    return {mirrored ? -1.0 : 1.0, 0};
}

struct LoadArt {
    PathData shafts, heads, outlines;
};

std::string magnitude_text(Quantity q, double v, const DrawingUnits& u) {
    return u.text(q, std::fabs(v));
}

void distributed(Sheet& s, LoadArt& art, const LoadedMember& l, Point dir, const DistributedLoad& d,
                 double depth_per_intensity) {
    const Point pa = at(l, d.a), pb = at(l, d.b);
    const double page_len = std::hypot(pb.x - pa.x, pb.y - pa.y);
    const int arrows = std::max(2, static_cast<int>(page_len / 12) + 1);
    Point first_tail = pa, last_tail = pb;
    for (int i = 0; i < arrows; ++i) {
        const double t = double(i) / (arrows - 1);
        const double w = d.w1 + (d.w2 - d.w1) * t;
        const Point head{pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t};
        // A negative intensity pushes the other way: its arrows stand on the other side and
        // still point at the member.
        const double len = w * depth_per_intensity;
        const Point tail{head.x - dir.x * len, head.y - dir.y * len};
        if (std::fabs(len) > 1.5) {
            arrow(art.shafts, art.heads, tail, head, 5);
            // Labels keep clear of the arrows themselves, not of the whole box round a sloping
            // row, so that a rafter's intensity can stand just beyond its row.
            s.labels().block_line(tail, head);
        }
        if (i == 0) first_tail = tail;
        last_tail = tail;
    }
    art.outlines.move(pa).line(first_tail).line(last_tail).line(pb);
    s.labels().block_line(first_tail, last_tail);
    // The labels stand beyond the tails of the row, by the member they load; every intensity is
    // shown, the equal ends of a uniform load once.
    const DrawingUnits& u = s.units();
    auto label = [&](double t, double w) {
        if (u.zero(Quantity::force_per_length, w)) return;
        const double side = w >= 0 ? -1 : 1;
        const Point head{pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t};
        const Point along{(pb.x - pa.x) / std::max(page_len, 1e-9),
                          (pb.y - pa.y) / std::max(page_len, 1e-9)};
        const double row = std::max(std::fabs(d.w1), std::fabs(d.w2)) * depth_per_intensity;
        std::vector<Point> places;
        for (double reach : {row + 8, row + 18, row + 30, row + 45, row + 60, row + 75}) {
            for (double slide : {0.0, 20.0, -20.0, 40.0, -40.0}) {
                places.push_back({head.x + dir.x * side * reach + along.x * slide,
                                  head.y + dir.y * side * reach + along.y * slide + 3});
            }
        }
        s.member_label(l.member, places, magnitude_text(Quantity::force_per_length, w, u) + l.per,
                       u.shown(Quantity::force_per_length, w), "intensity", true,
                       {{"data-x", x_from_j(s, l.member, head)},
                        {"data-per", l.per.empty() ? "member" : l.per.substr(5)}});
    };
    if (d.w1 == d.w2) {
        label(0.5, d.w1);
    } else {
        label(0.15, d.w1);
        label(0.85, d.w2);
    }
}

void point_load(Sheet& s, LoadArt& art, const LoadedMember& l, Point dir, const PointLoad& p) {
    const Point head = at(l, p.position);
    const double sign = p.value < 0 ? -1 : 1;
    const Point tail{head.x - dir.x * sign * kPointArrow, head.y - dir.y * sign * kPointArrow};
    arrow(art.shafts, art.heads, tail, head, 8);
    const DrawingUnits& u = s.units();
    if (u.zero(Quantity::force, p.value)) return;
    const Point out{-dir.x * sign, -dir.y * sign};
    std::vector<Point> places;
    for (double reach : {4.0, 12.0, 24.0}) {
        for (double across : {0.0, 14.0, -14.0, 28.0, -28.0}) {
            places.push_back({tail.x + out.x * reach + out.y * across,
                              tail.y + out.y * reach + out.x * across + 3});
        }
    }
    s.member_label(l.member, places, magnitude_text(Quantity::force, p.value, u),
                   u.shown(Quantity::force, p.value), "point-load", true,
                   {{"data-x", x_from_j(s, l.member, head)}});
}

void joint_loads(Sheet& s, LoadArt& art, const std::vector<JointLoad>& joints) {
    const DrawingUnits& u = s.units();
    // The largest joint load is labelled first, whatever lies there; the others give way.
    std::size_t top = joints.size();
    int top_k = 0;
    double largest = 0;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const float v[3] = {joints[i].h, joints[i].v, joints[i].m};
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(v[k]) > largest) {
                largest = std::fabs(v[k]);
                top = i;
                top_k = k;
            }
        }
    }
    const char* kinds[] = {"joint-force-x", "joint-force-y", "joint-moment"};
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            const JointLoad& jl = joints[i];
            if (jl.joint < 1 || jl.joint > s.geometry().nj()) continue;
            const Point p = s.joint(jl.joint);
            const float v[3] = {jl.h, jl.v, jl.m};
            for (int k = 0; k < 3; ++k) {
                if (u.zero(k == 2 ? Quantity::moment : Quantity::force, v[k])) continue;
                const bool is_top = i == top && k == top_k;
                if (pass == 0 && !is_top) continue;
                std::vector<Point> places;
                const char* anchor = "middle";
                if (k == 0) {
                    const double dir = jl.h > 0 ? 1 : -1;  // +X to the right
                    const Point tail{p.x - dir * kJointArrow, p.y};
                    if (pass == 1) arrow(art.shafts, art.heads, tail, p, 8);
                    places = {{tail.x, tail.y - 5}, {tail.x, tail.y + 12}};
                    anchor = dir > 0 ? "end" : "start";
                } else if (k == 1) {
                    // Stored V is positive upward; the page's y points down.
                    const double dir = jl.v > 0 ? -1 : 1;
                    const Point tail{p.x, p.y - dir * kJointArrow};
                    if (pass == 1) arrow(art.shafts, art.heads, tail, p, 8);
                    places = {{tail.x, tail.y - 4 * dir + (dir < 0 ? 6 : 0)},
                              {tail.x + 4, tail.y + 8 * dir},
                              {tail.x - 4, tail.y + 8 * dir}};
                } else {
                    if (pass == 1) moment_arrow(art.shafts, art.heads, p, 16, jl.m > 0);
                    places = {{p.x + 20, p.y + 20}, {p.x - 20, p.y + 20}};
                    anchor = "start";
                }
                if (is_top != (pass == 0)) continue;
                const Quantity q = k == 2 ? Quantity::moment : Quantity::force;
                // Every joint load is shown: where its places are taken it stands regardless.
                s.value_label(places, magnitude_text(q, v[k], u), u.shown(q, v[k]), kinds[k], true,
                              anchor, {{"data-joint", std::to_string(jl.joint)}});
            }
        }
    }
}

// The temperature data beside each member of the record, and the members marked, so that a
// member whose label gave way still shows that it is loaded. A mirrored entry applies the
// record with both signs reversed, as the analysis does; its label shows what acts.
void thermal(Sheet& s, PathData& marked, const LoadGroupRecord& r) {
    for (int e : r.members) {
        const int m = std::abs(e);
        if (m < 1 || m > s.geometry().nm()) continue;
        const double sign = e < 0 ? -1 : 1;
        const std::string text = "Tu " + rounded_text(sign * r.thermal.tu, 2) + "  Tg " +
                                 rounded_text(sign * r.thermal.tg, 2) +
                                 (e < 0 ? " (mirrored)" : "");
        const Member& mb = s.geometry().member(m);
        const Point a = s.joint(mb.jj), b = s.joint(mb.jk), n = s.normal(m);
        marked.move(a).line(b);
        const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        s.value_label(
            {{mid.x + n.x * 14, mid.y + n.y * 14 + 3}, {mid.x - n.x * 14, mid.y - n.y * 14 + 3}},
            text, sign * r.thermal.tg, "thermal", false, "middle",
            {{"data-member", std::to_string(m)}, {"data-tu", data_number(sign * r.thermal.tu)}});
    }
}

}  // namespace

std::string loads_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                          const LoadFile& loads) {
    const bool temperature = case_index == kTemperatureCase;
    std::vector<std::string> notes = {"Forces in " + u.force() + ", moments in " + u.moment() +
                                          ", distributed loads in " + u.intensity(),
                                      "On an inclined member an intensity is per length of the "
                                      "projection its positions are measured on"};
    if (temperature) notes = {"Tu uniform temperature change, Tg gradient over the depth"};
    Sheet s(g, u, {g.name, g.date, "Loads - " + case_caption(case_index), notes});
    s.supports();
    s.members(MemberStyle::solid);
    s.joint_dots();

    double largest = 0;
    for (const LoadGroupRecord& r : loads.records) {
        for (const DistributedLoad& d : r.distributed) {
            largest = std::max({largest, double(std::fabs(d.w1)), double(std::fabs(d.w2))});
        }
    }
    const double depth_per_intensity = largest > 0 ? kDistributedDepth / largest : 0;

    LoadArt art;
    s.svg().open_group({{"class", "loads"},
                        {"data-case", kCaseCodes[case_index]},
                        {"data-depth-per-intensity", data_number(depth_per_intensity)},
                        {"font-size", svg_number(kLabelSize)},
                        {"fill", "#b3261e"}});
    joint_loads(s, art, loads.joints);
    for (const LoadGroupRecord& r : loads.records) {
        if (temperature) {
            thermal(s, art.outlines, r);
            continue;
        }
        for (int e : r.members) {
            const int m = std::abs(e);
            if (m < 1 || m > g.nm()) continue;
            const bool mirrored = e < 0;
            const LoadedMember l = loaded_member(s, m, r.horizontal(), mirrored);
            if (!l.valid) continue;
            const Point dir = load_direction(r.horizontal(), mirrored);
            for (const DistributedLoad& d : r.distributed) {
                distributed(s, art, l, dir, d, depth_per_intensity);
            }
            for (const PointLoad& p : r.points) point_load(s, art, l, dir, p);
        }
    }
    s.svg().path(art.outlines, {{"class", "load-outline"},
                                {"fill", "none"},
                                {"stroke", "#b3261e"},
                                {"stroke-width", temperature ? "3" : "0.8"},
                                {"stroke-opacity", temperature ? "0.6" : "1"}});
    s.svg().path(
        art.shafts,
        {{"class", "load-arrows"}, {"fill", "none"}, {"stroke", "#b3261e"}, {"stroke-width", "1"}});
    s.svg().path(art.heads, {{"class", "load-heads"}, {"stroke", "none"}});
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
