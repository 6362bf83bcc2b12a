// The chain on frames built in code: equilibrium of every case on a frame of several bays and
// storeys, and the frame at the limits of the suite, whose band does not fit the band area,
// against the same analysis done wholly in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "analysis/analysis_programs.h"
#include "analysis/band_solution.h"
#include "analysis/band_store.h"
#include "analysis/band_window.h"
#include "analysis/displacement_file.h"
#include "analysis/staged_results.h"
#include "analysis/tests/chain_fixture.h"
#include "analysis/tests/in_memory_analysis.h"
#include "common/files.h"
#include "common/results.h"
#include "fixtures/frame_builder.h"

namespace kaldex::test {

using namespace analysis;
namespace {

// Resultant of the loads applied to the frame in one case: forces and moment about the
// origin, and a scale of their sizes.
struct Resultant {
    double fx = 0, fy = 0, m = 0, scale = 0;
    void add(double x, double y, double px, double py) {
        fx += px;
        fy += py;
        m += x * py - y * px;
        scale += std::fabs(px) + std::fabs(py);
    }
};

// Applied loads worked out from the load records directly: a vertical-load record acts
// downward at horizontal distances from the left-hand end (from the right-hand end for a
// mirrored entry); a horizontal-load record acts in +X (in -X when mirrored) at heights
// above the lower end.
Resultant applied(const Geometry& g, const LoadFile& lf) {
    Resultant r;
    for (const JointLoad& j : lf.joints) {
        const Joint& p = g.joint(j.joint);
        r.add(p.x, p.y, j.h, j.v);
        r.m += j.m;
    }
    for (const LoadGroupRecord& rec : lf.records) {
        for (int e : rec.members) {
            const Member& m = g.member(std::abs(e));
            const Joint& a = g.joint(m.jj);
            const Joint& b = g.joint(m.jk);
            const bool h = rec.horizontal();
            // Load of size q acting at position t along the record's axis.
            auto act = [&](double t, double q) {
                if (!h) {
                    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
                    const double x = e > 0 ? x0 + t : x1 - t;
                    const double along = (x - a.x) / (b.x - a.x);
                    r.add(x, a.y + along * (b.y - a.y), 0, -q);
                } else {
                    const double y = std::min(a.y, b.y) + t;
                    const double along = (y - a.y) / (b.y - a.y);
                    r.add(a.x + along * (b.x - a.x), y, e > 0 ? q : -q, 0);
                }
            };
            for (const DistributedLoad& d : rec.distributed) {
                const double total = (d.b - d.a) * (d.w1 + d.w2) / 2;
                const double moment =
                    (d.b - d.a) * ((2 * d.a + d.b) * d.w1 + (d.a + 2 * d.b) * d.w2) / 6;
                act(moment / total, total);
            }
            for (const PointLoad& p : rec.points) act(p.position, p.value);
        }
    }
    return r;
}

TEST(Equilibrium, TheReactionsBalanceTheLoadsOfEveryCase) {
    ProjectFolder folder;
    const Config cfg = folder.config();
    frames::GridFrame layout;
    layout.joints_per_level = 5;
    layout.levels = 4;
    layout.braces = 4;
    const frames::FrameProject p = frames::grid_frame(layout, cfg);
    frames::write_project(cfg, p);
    const std::vector<ProgramRun> runs = run_chain(folder);
    ASSERT_EQ(runs.size(), 4u);
    ASSERT_EQ(runs.back().next, "MENU");
    const Geometry& g = p.geometry;
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        const auto r = read_results_file(case_file(cfg, c, "SOLU.DAT"), g.nj(), g.nm());
        ASSERT_TRUE(r.has_value());
        Resultant total = c == kTemperatureCase ? Resultant{} : applied(g, *p.cases[c]);
        for (int j = 1; j <= g.nj(); ++j) {
            const SixValues& q = r->reactions[static_cast<std::size_t>(j - 1)];
            total.add(g.joint(j).x, g.joint(j).y, q[0], q[1]);
            total.m += q[2];
        }
        // Single precision resolves the sums to about 1e-5 of the loads and reactions summed,
        // and an end-action FE + S to a few float spacings at the size of FE (the stiffness
        // action S and the displacements behind it carry a rounding or two each). In the
        // temperature case (self-strained: its reactions balance among themselves) the
        // reactions are what is left of actions of some 1e5 that nearly cancel.
        const auto fe = read_fixed_end_file(case_file(cfg, c, "EMPO.DAT"), g.nj(), g.nm());
        double spacing = 0;
        for (const SixValues& a : fe->fixed_end) {
            const float big =
                std::max({std::fabs(a[0]), std::fabs(a[1]), std::fabs(a[3]), std::fabs(a[4])});
            spacing += std::nextafter(big, 2 * big + 1) - big;
        }
        ASSERT_GT(total.scale, 0);
        const double tol = 1e-5 * total.scale + 4 * spacing;
        EXPECT_NEAR(total.fx, 0, tol);
        EXPECT_NEAR(total.fy, 0, tol);
        EXPECT_NEAR(total.m, 0, tol * 20);  // moment arms up to 20 m
    }
}

TEST(OutOfCore, TheLimitFrameEqualsTheAnalysisDoneWhollyInMemory) {
    ProjectFolder folder;
    const Config cfg = folder.config();
    frames::write_project(cfg, frames::limit_frame(cfg));
    // The frame as the programs read it (the files hold seven digits).
    const Geometry g = read_geometry(project_file(cfg, "GEOMETRY.DAT"));
    ASSERT_EQ(g.nj(), 400);
    ASSERT_EQ(g.nm(), 800);
    ASSERT_EQ(g.nb, 99);
    ASSERT_GT(static_cast<long>(g.nf()) * g.nb, 10 * kBandArea);

    const ProgramRun mx = run_program_fn(stiffness_matrix_program, folder);
    ASSERT_EQ(mx.next, "KALDEX06");
    // Rows 100 to NF were prepared on disk; the last count of each counter stands.
    EXPECT_NE(
        mx.screen.find(
            "\nAccessing Virtual Memory 1104 --->  1104\nGenerating Stiffness Matrix 800 ---> 800\n"
            "Processing Band Matrix 1104 ---> 1104\n"),
        std::string::npos)
        << mx.screen;
    const InMemoryAnalysis ref = analyse_in_memory(g, cfg.units_factor(), {});
    ASSERT_EQ(ref.singular_row, 0);
    const long nf = g.nf();
    BandFile factor(project_file(cfg, "BANDFACT.DAT"), g.nb, BandFile::Access::read);
    ASSERT_EQ(factor.records(), nf);
    std::vector<float> stored(ref.factor.size());
    factor.read_rows(1, stored);
    ASSERT_EQ(std::memcmp(stored.data(), ref.factor.data(), stored.size() * 4), 0);

    ASSERT_EQ(run_program_fn(fixed_end_actions_program, folder).next, "KALDEX07");
    const ProgramRun solved = run_program_fn(displacements_program, folder);
    ASSERT_EQ(solved.next, "KALDEX08");

    // The substitutions through the band area and the file against the whole factor in
    // memory, on the load vectors of the staged fixed-end actions; and the text the program
    // staged.
    BandWindow whole(nf, g.nb, nf * g.nb);
    std::copy(ref.factor.begin(), ref.factor.end(), whole.row(1));
    std::vector<std::string> all_cases_text(kCases + 1);
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        const auto load = read_first_values(staged_fixed_end_file(cfg, c), 3 * g.nj());
        ASSERT_TRUE(load.has_value());
        std::vector<float> in_memory(load->begin(), load->end()), windowed = in_memory;
        std::fill(in_memory.begin() + nf, in_memory.end(), 0.0f);
        std::fill(windowed.begin() + nf, windowed.end(), 0.0f);
        solve_band(whole, nullptr,
                   std::span<float>(in_memory.data(), static_cast<std::size_t>(nf)));
        BandWindow window(nf, g.nb);
        window.load(factor, 1);
        solve_band(window, &factor,
                   std::span<float>(windowed.data(), static_cast<std::size_t>(nf)));
        ASSERT_EQ(std::memcmp(windowed.data(), in_memory.data(), in_memory.size() * 4), 0);
        all_cases_text[c] = folder.read(std::string("B/") + kCaseCodes[c] + "SOLU.STG");
        EXPECT_EQ(all_cases_text[c], displacement_text(in_memory));
    }

    EXPECT_EQ(run_program_fn(end_actions_program, folder).next, "MENU");
    for (int c = 1; c <= kCases; ++c) {
        EXPECT_TRUE(read_results_file(case_file(cfg, c, "SOLU.DAT"), g.nj(), g.nm()).has_value());
    }

    // One case solved alone gives what it gave among all six.
    for (int c = 1; c <= kCases; ++c)
        folder.set_record(82 + c - 1, small_int_record(c == 3 ? 1 : 0));
    ASSERT_EQ(run_program_fn(fixed_end_actions_program, folder).next, "KALDEX07");
    ASSERT_EQ(run_program_fn(displacements_program, folder).next, "KALDEX08");
    EXPECT_EQ(folder.read("B/WINDSOLU.STG"), all_cases_text[3]);
}

}  // namespace
}  // namespace kaldex::test
