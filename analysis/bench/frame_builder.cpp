#include "analysis/bench/frame_builder.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::frames {

namespace {

struct Grid {
    GridFrame layout;
    int joint(int level, int i) const { return level * layout.joints_per_level + i + 1; }
    int width(int level) const {
        return level == layout.levels && layout.top_joints > 0 ? layout.top_joints
                                                               : layout.joints_per_level;
    }
    int top() const { return layout.top_joints > 0 ? layout.levels : layout.levels - 1; }
};

struct Members {
    std::vector<int> beams, left_columns, right_columns, inner_columns, ground_columns, braces;
};

void add_member(Geometry& g, int jj, int jk, int section) {
    Member m;
    m.jj = jj;
    m.jk = jk;
    m.section = section;
    g.members.push_back(m);
}

// Groups of at most 15 members of one record kind; the entries after the first may be mirrored.
void add_groups(LoadFile& lf, const std::vector<int>& members, const LoadGroupRecord& loads,
                bool mirror_every_second, bool inclined) {
    for (std::size_t first = 0; first < members.size(); first += kMaxGroupMembers) {
        LoadGroupRecord r = loads;
        r.members.clear();
        for (std::size_t k = first; k < std::min(members.size(), first + kMaxGroupMembers); ++k) {
            const bool mirrored = mirror_every_second && k > first && (k - first) % 2 == 1;
            r.members.push_back(mirrored ? -members[k] : members[k]);
        }
        if (inclined) {
            // Inclined members always carry a vertical-load record and then a horizontal one.
            LoadGroupRecord v = r;
            v.vertical_flag = 1;
            v.horizontal_flag = 0;
            if (r.horizontal()) {
                v.distributed.clear();
                v.points.clear();
            }
            lf.records.push_back(v);
            if (!r.horizontal()) {
                r.distributed.clear();
                r.points.clear();
            }
            r.vertical_flag = 0;
            r.horizontal_flag = 1;
        }
        lf.records.push_back(r);
    }
}

LoadGroupRecord thermal(float tu, float tg) {
    LoadGroupRecord r;
    r.vertical_flag = 0;
    r.horizontal_flag = 1;
    r.thermal = {tu, tg};
    return r;
}

JointLoad joint_load(int j, float h, float v, float m) {
    return {j, h, v, m};
}

}  // namespace

LoadGroupRecord vertical_record(std::vector<DistributedLoad> d, std::vector<PointLoad> p) {
    LoadGroupRecord r;
    r.vertical_flag = 1;
    r.horizontal_flag = 0;
    r.distributed = std::move(d);
    r.points = std::move(p);
    return r;
}

LoadGroupRecord horizontal_record(std::vector<DistributedLoad> d, std::vector<PointLoad> p) {
    LoadGroupRecord r = vertical_record(std::move(d), std::move(p));
    r.vertical_flag = 0;
    r.horizontal_flag = 1;
    return r;
}

FrameProject grid_frame(const GridFrame& layout, const Config& cfg) {
    Grid grid{layout};
    FrameProject p;
    Geometry& g = p.geometry;
    g.name = "GRID FRAME " + std::to_string(layout.joints_per_level) + " X " +
             std::to_string(layout.levels);
    g.date = "BUILT IN CODE";
    g.e = 250000;
    g.alpha = 1e-5f;
    g.rectangular = {{30, 60}, {40, 40}};  // beams, columns
    g.other = {{0.0002f, 0.004f}};         // braces: I, A

    for (int level = 0; level <= grid.top(); ++level) {
        for (int i = 0; i < grid.width(level); ++i)
            g.joints.push_back({i * layout.bay, level * layout.storey});
    }
    for (int i = 0; i < layout.joints_per_level; ++i)
        g.restraints.push_back({grid.joint(0, i), {1, 1, 1}});

    Members mem;
    int braces_left = layout.braces;
    for (int level = 1; level <= grid.top(); ++level) {
        for (int i = 0; i < grid.width(level); ++i) {
            add_member(g, grid.joint(level - 1, i), grid.joint(level, i), 2);
            const int m = g.nm();
            if (level == 1) mem.ground_columns.push_back(m);
            if (i == 0)
                mem.left_columns.push_back(m);
            else if (i == grid.width(level) - 1)
                mem.right_columns.push_back(m);
            else
                mem.inner_columns.push_back(m);
        }
        for (int i = 0; i + 1 < grid.width(level); ++i) {
            // Every third beam is defined right to left, so its end J is on the right.
            if (i % 3 == 2)
                add_member(g, grid.joint(level, i + 1), grid.joint(level, i), 1);
            else
                add_member(g, grid.joint(level, i), grid.joint(level, i + 1), 1);
            mem.beams.push_back(g.nm());
        }
        // Braces from the lower right to the upper left corner of a bay (|JK - JJ| < the column's).
        const int bays = grid.width(level) - 1;
        const int per_level =
            std::max(0, std::min(braces_left, (layout.braces + grid.top() - 1) / grid.top()));
        for (int b = 0; b < std::min(per_level, bays); ++b) {
            const int i = (b * 2) % bays;
            add_member(g, grid.joint(level - 1, i + 1), grid.joint(level, i), 3);
            mem.braces.push_back(g.nm());
            --braces_left;
        }
    }
    // Braces pinned at both ends; a beam on each level pinned at one end.
    for (int m : mem.braces) g.pinned.push_back({m, 1, 1});
    for (std::size_t k = 1; k < mem.beams.size(); k += 7) g.pinned.push_back({mem.beams[k], 0, 1});
    derive(g, cfg);

    const float bay = layout.bay, h = layout.storey;
    const int top = grid.top();
    // DEAD: uniform load on every beam, joint loads at the top.
    LoadFile dead;
    dead.iv = 1;
    for (int i = 0; i < grid.width(top); ++i)
        dead.joints.push_back(joint_load(grid.joint(top, i), 0, -500, 0));
    add_groups(dead, mem.beams, vertical_record({{2400, 2400, 0, bay}}), false, false);
    // LIVE: partial trapezoidal and point loads, every second entry mirrored.
    LoadFile live;
    live.iv = 1;
    add_groups(live, mem.beams,
               vertical_record({{1000, 1800, 0.5f, 4.0f}}, {{2.0f, 2500}, {4.5f, 1000}}), true,
               false);
    // WIND: pressure on the left columns, suction mirrored on the right ones, gusts on braces.
    LoadFile wind;
    wind.ih = 1;
    std::vector<int> windward = mem.left_columns;
    windward.insert(windward.end(), mem.right_columns.begin(), mem.right_columns.end());
    add_groups(wind, windward, horizontal_record({{600, 900, 0, h}}), true, false);
    add_groups(wind, mem.braces, horizontal_record({}, {{1.5f, 800}}), false, true);
    // SISM: storey forces at the left joints and a point load on the inner columns.
    LoadFile sism;
    sism.ih = 1;
    for (int level = 1; level <= top; ++level)
        sism.joints.push_back(joint_load(grid.joint(level, 0), 4000, 0, 500));
    add_groups(sism, mem.inner_columns, horizontal_record({}, {{1.75f, 1200}}), false, false);
    // TEMP: a change with a gradient on the beams (one section), a uniform change on braces.
    LoadFile temp;
    add_groups(temp, mem.beams, thermal(25, 15), true, false);
    add_groups(temp, mem.braces, thermal(-10, 0), false, false);
    // EART: triangular earth pressure on the ground storey, mirrored on the right-hand half.
    LoadFile eart;
    eart.ih = 1;
    eart.joints.push_back(joint_load(grid.joint(1, 0), -700, 0, 0));
    add_groups(eart, mem.ground_columns, horizontal_record({{2000, 0, 0, 2.5f}}), true, false);

    p.cases[1] = dead;
    p.cases[2] = live;
    p.cases[3] = wind;
    p.cases[4] = sism;
    p.cases[5] = temp;
    p.cases[6] = eart;
    return p;
}

FrameProject limit_frame(const Config& cfg) {
    GridFrame layout;
    layout.joints_per_level = 32;
    layout.levels = 12;
    layout.top_joints = 16;
    layout.braces = 76;
    return grid_frame(layout, cfg);
}

std::vector<int> loaded_members(const LoadFile& lf) {
    std::vector<int> out;
    std::set<int> seen;
    for (const LoadGroupRecord& r : lf.records) {
        for (int e : r.members) {
            if (seen.insert(std::abs(e)).second) out.push_back(std::abs(e));
        }
    }
    return out;
}

void write_project(const Config& cfg, const FrameProject& p) {
    write_geometry(geometry_file(cfg), p.geometry);
    for (int c = 1; c <= kCases; ++c) {
        if (p.cases[c]) {
            write_load_file(load_file(cfg, c), *p.cases[c], c == kTemperatureCase);
            write_point_file(point_file(cfg, c), loaded_members(*p.cases[c]));
        } else {
            empty_file(load_file(cfg, c));
            empty_file(point_file(cfg, c));
        }
        empty_file(empo_file(cfg, c));
        empty_file(solu_file(cfg, c));
    }
    delete_file(band_factor_file(cfg));
    empty_file(equation_table_file(cfg));
}

}  // namespace kaldex::frames
