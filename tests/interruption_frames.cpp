#include "tests/interruption_frames.h"

#include <vector>

#include "common/files.h"
#include "common/loads.h"
#include "tests/interruption_harness.h"

namespace kaldex::interruption {

namespace {

constexpr int kColumnsPerFloor = 32;
constexpr int kFloors = 12;
constexpr float kBay = 5.0f;
constexpr float kStorey = 3.5f;

int joint_at(int floor, int column) {
    return floor * kColumnsPerFloor + column + 1;
}

// Groups of at most fifteen members carrying the same loads, as the load programs make them.
std::vector<LoadGroupRecord> groups_of(const std::vector<int>& members,
                                       const LoadGroupRecord& loads) {
    std::vector<LoadGroupRecord> out;
    for (std::size_t i = 0; i < members.size(); i += kMaxGroupMembers) {
        LoadGroupRecord r = loads;
        r.members.assign(
            members.begin() + static_cast<long>(i),
            members.begin() + static_cast<long>(std::min(members.size(), i + kMaxGroupMembers)));
        out.push_back(r);
    }
    return out;
}

void write_case(const Config& cfg, int c, const LoadFile& lf, const std::vector<int>& loaded) {
    write_bytes(case_file(cfg, c, "LOAD.DAT").path, load_file_text(lf, c == kTemperatureCase));
    write_bytes(case_file(cfg, c, "PUNT.DAT").path, point_file_text(loaded));
}

}  // namespace

Config write_config(const std::filesystem::path& root) {
    write_bytes(root / "KALDEX.INF", delivered_config('B', 1));
    return startup(root);
}

void copy_data_set(const std::filesystem::path& root, const std::string& set) {
    const std::filesystem::path from =
        std::filesystem::path(KALDEX_SOURCE_DIR) / "tests/interruption" / set;
    for (const auto& e : std::filesystem::directory_iterator(from)) {
        write_bytes(root / "B" / e.path().filename(), read_bytes(e.path()));
    }
}

Geometry tall_frame(const Config& cfg) {
    Geometry g;
    g.name = "TALL FRAME";
    g.date = "INTERRUPTION TESTS";
    g.e = 250000;
    g.alpha = 1e-5f;
    for (int f = 0; f < kFloors; ++f) {
        for (int c = 0; c < kColumnsPerFloor; ++c) {
            g.joints.push_back({kBay * static_cast<float>(c), kStorey * static_cast<float>(f)});
        }
    }
    for (int c = 0; c < kColumnsPerFloor; ++c) g.restraints.push_back({joint_at(0, c), {1, 1, 1}});
    g.rectangular = {{30, 40}, {30, 60}};  // columns, beams
    for (int f = 0; f + 1 < kFloors; ++f) {
        for (int c = 0; c < kColumnsPerFloor; ++c) {
            Member m;
            m.jj = joint_at(f, c);
            m.jk = joint_at(f + 1, c);
            m.section = 1;
            g.members.push_back(m);
        }
    }
    for (int f = 1; f < kFloors; ++f) {
        for (int c = 0; c + 1 < kColumnsPerFloor; ++c) {
            Member m;
            m.jj = joint_at(f, c);
            m.jk = joint_at(f, c + 1);
            m.section = 2;
            g.members.push_back(m);
        }
    }
    derive(g, cfg);
    return g;
}

void write_tall_frame_project(const std::filesystem::path& root) {
    const Config cfg = write_config(root);
    const Geometry g = tall_frame(cfg);
    write_bytes(project_file(cfg, "GEOMETRY.DAT").path, geometry_text(g));

    const int columns = (kFloors - 1) * kColumnsPerFloor;
    std::vector<int> beams, windward, top_beams;
    for (int m = columns + 1; m <= g.nm(); ++m) beams.push_back(m);
    for (int f = 0; f + 1 < kFloors; ++f) windward.push_back(f * kColumnsPerFloor + 1);
    for (int m = g.nm() - (kColumnsPerFloor - 2); m <= g.nm(); ++m) top_beams.push_back(m);

    LoadGroupRecord uniform;  // vertical loads on the beams, 5 m long
    uniform.distributed = {{2400, 2400, 0, 5}};
    LoadFile dead{1, 0, {}, groups_of(beams, uniform)};
    write_case(cfg, 1, dead, beams);

    LoadGroupRecord points;
    points.points = {{2.5f, 1000}, {1.25f, 400}};
    LoadFile live{1, 0, {}, groups_of(beams, points)};
    for (int c = 0; c < kColumnsPerFloor; ++c)
        live.joints.push_back({joint_at(kFloors - 1, c), 0, -500, 0});
    write_case(cfg, 2, live, beams);

    LoadGroupRecord pressure;  // horizontal loads on the columns, 3.5 m high
    pressure.vertical_flag = 0;
    pressure.horizontal_flag = 1;
    pressure.distributed = {{300, 300, 0, kStorey}};
    LoadFile wind{0, 1, {}, groups_of(windward, pressure)};
    for (int f = 1; f < kFloors; ++f) wind.joints.push_back({joint_at(f, 0), 2000, 0, 0});
    write_case(cfg, 3, wind, windward);

    LoadFile seismic{0, 0, {}, {}};
    for (int f = 1; f < kFloors; ++f) {
        for (int c = 0; c < kColumnsPerFloor; ++c) {
            seismic.joints.push_back({joint_at(f, c), 100.0f * static_cast<float>(f), 0, 0});
        }
    }
    write_case(cfg, 4, seismic, {});

    LoadGroupRecord thermal;
    thermal.vertical_flag = 0;
    thermal.horizontal_flag = 1;
    thermal.thermal = {25, 15};
    LoadFile temperature{0, 0, {}, groups_of(top_beams, thermal)};
    write_case(cfg, 5, temperature, top_beams);

    for (int c = 1; c <= kCases; ++c) {
        for (const char* suffix : {"EMPO.DAT", "SOLU.DAT"})
            write_bytes(case_file(cfg, c, suffix).path, "");
    }
    write_bytes(case_file(cfg, 6, "LOAD.DAT").path, "");
    write_bytes(case_file(cfg, 6, "PUNT.DAT").path, "");
    write_bytes(project_file(cfg, "VECINDEX.DAT").path, "");
}

}  // namespace kaldex::interruption
