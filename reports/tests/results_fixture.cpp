/*
 * Builds small frames and result sets in memory and writes them as the files of a test project. A
 * frame goes through write_frame, which derives its member values before writing; write_case then
 * writes the load, point, fixed-end and results files of one case. The option helpers set the
 * configuration records that choose what is reported.
 */
#include "results_fixture.h"

#include "common/files.h"
#include "common/project_files.h"
#include "testkit/test_data.h"

namespace kaldex::test {

namespace {

Geometry frame_shell(const std::string& name) {
    Geometry g;
    g.name = name;
    g.date = "12 MARCH 1987";
    g.e = 250000;
    g.alpha = 1e-05f;
    g.rectangular = {{30, 50}};
    return g;
}

}  // namespace

Geometry portal_frame() {
    Geometry g = frame_shell("TEST FRAME");
    g.joints = {{0, 0}, {0, 3}, {4, 6}, {8, 6}, {8, 0}};
    // Both columns have end J at the foot: 1-2 on the left and 5-4 on the right. Only the first
    // pair spells out its type; the other braces take theirs from it.
    for (auto [j, k] : {std::pair{1, 2}, {2, 3}, {3, 4}, {5, 4}}) {
        Member m;
        m.jj = j;
        m.jk = k;
        g.members.push_back(m);
    }
    g.restraints = {{5, {1, 1, 1}}, {1, {1, 1, 0}}};
    return g;
}

// Joints stand one unit apart from X = 0. chain_frame(4, 2) gives X = 0 to 3, three members and
// restraints at joints 1 and 2. Keep restrained no larger than joints, or the records name joints
// that do not exist.
Geometry chain_frame(int joints, int restrained) {
    Geometry g = frame_shell("CHAIN");
    for (int j = 1; j <= joints; ++j) g.joints.push_back({static_cast<float>(j - 1), 0});
    for (int m = 1; m < joints; ++m) {
        Member mem;
        mem.jj = m;
        mem.jk = m + 1;
        g.members.push_back(mem);
    }
    for (int j = 1; j <= restrained; ++j) g.restraints.push_back({j, {0, 1, 0}});
    return g;
}

// The geometry is taken by value, so the derived values go into the file and not into the caller's
// frame.
void write_frame(const ProjectFolder& p, Geometry g) {
    const Config cfg = p.config();
    derive(g, cfg);
    write_geometry(geometry_file(cfg), g);
}

void write_case(const ProjectFolder& p, int i, const CaseFiles& files) {
    const Config cfg = p.config();
    const bool temperature = i == kTemperatureCase;
    if (files.loads) {
        write_load_file(load_file(cfg, i), *files.loads, temperature);
        // The loaded members are written only together with loads; without loads the list is
        // ignored and both files are emptied.
        write_point_file(point_file(cfg, i), files.loaded_members);
    } else {
        empty_file(load_file(cfg, i));
        empty_file(point_file(cfg, i));
    }
    if (files.fixed_end) {
        replace_file(empo_file(cfg, i), fixed_end_text(*files.fixed_end));
    } else {
        empty_file(empo_file(cfg, i));
    }
    if (files.results) {
        write_results_file(solu_file(cfg, i), *files.results);
    } else {
        empty_file(solu_file(cfg, i));
    }
}

// Entry numbers start at 1, so joint j sits at index j - 1. Every joint gets a reaction,
// restrained or not.
ResultsFile numbered_results(int nj, int nm) {
    ResultsFile r;
    for (int j = 1; j <= nj; ++j) {
        r.joints.push_back({j / 100.0f, 0, 0, 0, 0, 0});
        r.reactions.push_back({static_cast<float>(j), 0, 0, 0, 0, 0});
    }
    for (int m = 1; m <= nm; ++m) r.members.push_back({static_cast<float>(m), 0, 0, 0, 0, 0});
    return r;
}

FixedEndFile zero_fixed_end(int nj, int nm) {
    FixedEndFile e;
    // Three values per joint: 5 joints give 15 zeros.
    e.load_vector.assign(static_cast<std::size_t>(3 * nj), 0.0f);
    e.fixed_end.assign(static_cast<std::size_t>(nm), SixValues{});
    return e;
}

void set_report_options(ProjectFolder& p, bool load_data, bool fixed_end, bool displacements) {
    p.set_record(record::kResultsReport, {0, static_cast<std::uint8_t>(load_data), 0,
                                          static_cast<std::uint8_t>(fixed_end), 0});
    p.set_record(record::kDisplacements, {0, static_cast<std::uint8_t>(displacements), 0, 0, 0});
}

void report_only(ProjectFolder& p, std::initializer_list<int> cases) {
    for (int i = 1; i <= kCases; ++i) {
        // Cases not listed are switched off explicitly, so flags from an earlier call do not
        // survive. An empty list switches off every case.
        bool on = false;
        for (int c : cases) on = on || c == i;
        p.set_record(record::kReportCase1 + i - 1, small_int_record(on ? 1 : 0));
    }
}

std::vector<std::string> expected_lines(const std::string& name) {
    return expected_pages("reports/testdata/results/" + name);
}

}  // namespace kaldex::test
