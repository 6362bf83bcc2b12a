// The station layer on analysed frames: at x = L the statics from end J must give the stored
// end-actions of end K (N = A_K, V = -S_K, M = M_K), the deflection must meet both end joints,
// released ends keep no moment, and every case balances. Every member of every case of every
// frame: the placement and mirroring of the loads, their units and the signs of the stored
// results all show here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "analysis/analysis_programs.h"
#include "analysis/end_actions.h"
#include "analysis/load_vector.h"
#include "common/config.h"
#include "common/load_cases.h"
#include "common/printer.h"
#include "common/project_results.h"
#include "fixtures/frame_builder.h"
#include "fixtures/in_process_chain.h"
#include "fixtures/null_console.h"
#include "mechanics/linear_solve.h"
#include "mechanics/load_set.h"
#include "mechanics/stored_form.h"
#include "post/equilibrium.h"
#include "post/project_stations.h"

namespace kaldex::post {
namespace {

namespace fs = std::filesystem;

fs::path fresh_folder() {
    std::random_device rd;
    const fs::path p = fs::temp_directory_path() / ("kaldex-post-" + std::to_string(rd()));
    fs::create_directories(p / "B");
    std::ofstream(p / "KALDEX.INF", std::ios::binary) << delivered_config('B', 1);
    return p;
}

// Runs the analysis chain on the project in `root` the way the programs do.
ProjectResults analyse(const fs::path& root) {
    const ConfigFile file = ConfigFile::load(root);
    const Config cfg = startup(root, file);
    frames::analyse_in_process(cfg, file);
    return read_project_results(cfg);
}

struct Scale {
    double force = 0, moment = 0, length = 0;
};

// The sizes the values of one member are judged against.
Scale scale_of(const MemberState& s, const std::vector<StationValues>& values) {
    Scale sc;
    for (const StationValues& v : values) {
        sc.force = std::max({sc.force, std::fabs(double(v.n)), std::fabs(double(v.v))});
        sc.moment = std::max(sc.moment, std::fabs(double(v.m)));
        sc.length = std::max({sc.length, std::fabs(double(v.dx)), std::fabs(double(v.dy))});
    }
    sc.moment = std::max(sc.moment, sc.force * s.length);
    return sc;
}

// `balanced`: every case is expected to pass the equilibrium check as well.
void check_frame(const ProjectResults& p, int expected_cases, bool balanced = true) {
    ASSERT_EQ(static_cast<int>(p.cases.size()), expected_cases);
    const Geometry& g = p.geometry;
    for (const CaseResults& c : p.cases) {
        const EquilibriumCheck e = equilibrium_check(g, c, p.e);
        EXPECT_TRUE(!balanced || !e.flagged)
            << "case " << c.case_index << " relative residuals " << e.relative_x << " "
            << e.relative_y << " " << e.relative_m << " joint " << e.joint_force_relative << " at "
            << e.force_joint << " " << e.joint_moment_relative;
        for (int m = 1; m <= g.nm(); ++m) {
            SCOPED_TRACE("case " + std::to_string(c.case_index) + " member " + std::to_string(m));
            const MemberState s = member_state(p, c, m);
            const std::vector<StationValues> v = station_values(s, member_stations(s));
            const Scale sc = scale_of(s, v);
            const double tf = 1e-4 * sc.force + 1e-3, tm = 1e-4 * sc.moment + 1e-3;
            const StationValues& j = v.front();
            const StationValues& k = v.back();
            const SixValues& a = s.end_actions;
            ASSERT_EQ(k.station.x, s.length);
            EXPECT_NEAR(k.n, a[3], tf);
            EXPECT_NEAR(k.v, -a[4], tf);
            EXPECT_NEAR(k.m, a[5], tm);
            EXPECT_FLOAT_EQ(j.m, -a[2]);
            const Member& mem = g.member(m);
            if (mem.release_j) {
                EXPECT_NEAR(j.m, 0, tm);
            }
            if (mem.release_k) {
                EXPECT_NEAR(k.m, 0, tm);
            }
            const double tl = 1e-6 * sc.length + 1e-12;
            const auto& d = s.end_displacements;
            EXPECT_NEAR(j.dx, d[0], tl);
            EXPECT_NEAR(j.dy, d[1], tl);
            EXPECT_NEAR(k.dx, d[3], tl);
            EXPECT_NEAR(k.dy, d[4], tl);
        }
    }
}

struct StoredFrame {
    const char* folder;  // in post/testdata, files on drive B
    int cases;           // analysed cases
};

class StoredFrames : public ::testing::TestWithParam<StoredFrame> {};

TEST_P(StoredFrames, EndsAgreeWithTheStoredResults) {
    const fs::path root = fresh_folder();
    fs::copy(fs::path(KALDEX_SOURCE_DIR) / "post/testdata" / GetParam().folder / "B", root / "B",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    check_frame(analyse(root), GetParam().cases);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Frames, StoredFrames,
                         ::testing::Values(StoredFrame{"portal", 6}, StoredFrame{"example", 3},
                                           StoredFrame{"lframe", 5}, StoredFrame{"loadframe", 2},
                                           StoredFrame{"rafters", 1}),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST(Equilibrium, AStoredEndActionOutOfPlaceIsFlagged) {
    const fs::path root = fresh_folder();
    fs::copy(fs::path(KALDEX_SOURCE_DIR) / "post/testdata/portal/B", root / "B",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    ProjectResults p = analyse(root);
    CaseResults& dead = p.cases.front();
    ASSERT_FALSE(equilibrium_check(p.geometry, dead, p.e).flagged);
    // The beam's shear at end K a few percent off, as a damaged or stale file would have it.
    dead.results.members.at(1)[4] *= 1.05f;
    const EquilibriumCheck e = equilibrium_check(p.geometry, dead, p.e);
    EXPECT_TRUE(e.flagged);
    EXPECT_EQ(e.force_joint, p.geometry.member(2).jk);
    fs::remove_all(root);
}

TEST(BuiltFrames, GridAndLimitFramesEndsAgree) {
    for (bool limit : {false, true}) {
        SCOPED_TRACE(limit ? "limit frame" : "grid frame");
        const fs::path root = fresh_folder();
        const ConfigFile file = ConfigFile::load(root);
        const Config cfg = startup(root, file);
        frames::GridFrame layout;
        layout.top_joints = 2;
        frames::write_project(cfg,
                              limit ? frames::limit_frame(cfg) : frames::grid_frame(layout, cfg));
        // On the limit frame the single-precision solution leaves each free joint of the sway
        // cases out of balance by up to 2e-4 of the largest load, which adds up over its 384
        // free joints to about 1 % in X: the check rightly flags those cases.
        check_frame(analyse(root), 6, !limit);
        fs::remove_all(root);
    }
}

// The limit frame's sway cases out of balance by about 1 %: the frame solved in double precision
// (the mechanics layer) balances to rounding, and the loads' resultants that the check adds up
// are those of the analysis' load vector; so the imbalance is the single-precision solution's,
// not a fault of the loads or of the stored results.
TEST(BuiltFrames, TheLimitFramesImbalanceIsThatOfTheSinglePrecisionSolution) {
    const fs::path root = fresh_folder();
    const ConfigFile file = ConfigFile::load(root);
    const Config cfg = startup(root, file);
    frames::write_project(cfg, frames::limit_frame(cfg));
    const ProjectResults p = analyse(root);
    ASSERT_EQ(p.cases.size(), 6u);
    auto largest = [](const EquilibriumCheck& e) {
        return std::max({e.relative_x, e.relative_y, e.relative_m, e.joint_force_relative,
                         e.joint_moment_relative});
    };
    const mechanics::FrameModel model = mechanics::frame_model(p.geometry, p.e);
    int flagged = 0;
    for (const CaseResults& c : p.cases) {
        SCOPED_TRACE("case " + std::to_string(c.case_index));
        const EquilibriumCheck single = equilibrium_check(p.geometry, c, p.e);
        const auto solved = mechanics::first_order(model, mechanics::case_loads(model, c));
        ASSERT_TRUE(solved) << solved.refusal;
        CaseResults exact = c;
        exact.results = mechanics::stored_form(*solved);
        const EquilibriumCheck twice = equilibrium_check(p.geometry, exact, p.e);
        EXPECT_LT(largest(twice), 1e-5) << twice.relative_x << " " << twice.joint_force_relative;
        // The sums of the analysis' load vector (joint loads and equivalent joint loads) against
        // the reactions of the exact solution.
        const analysis::CaseActions chain = analysis::case_actions(
            p.geometry, p.e, c.joint_loads, c.load_records, c.case_index == kTemperatureCase);
        double rx = 0, ry = 0;
        for (std::size_t j = 0; 3 * j < chain.load.size(); ++j) {
            rx += chain.load[3 * j];
            ry += chain.load[3 * j + 1];
        }
        for (const SixValues& r : exact.results.reactions) {
            rx += r[0];
            ry += r[1];
        }
        EXPECT_NEAR(rx, 0, 1e-5 * twice.largest_force);
        EXPECT_NEAR(ry, 0, 1e-5 * twice.largest_force);
        // How far the single-precision displacements are from the exact ones.
        double worst = 0, scale = 0;
        for (std::size_t j = 0; j < c.results.joints.size(); ++j) {
            for (int q = 0; q < 2; ++q) {
                worst = std::max(
                    worst, std::fabs(double(c.results.joints[j][q]) - exact.results.joints[j][q]));
                scale = std::max(scale, std::fabs(double(exact.results.joints[j][q])));
            }
        }
        // The exact displacements rounded to float and worked into end-actions by the analysis'
        // own single-precision rule: what the rounding of that step alone leaves at the joints.
        CaseResults rounded = exact;
        for (int m = 1; m <= p.geometry.nm(); ++m) {
            const Member& mem = p.geometry.member(m);
            const SixValues& fixed = chain.fixed_end.at(static_cast<std::size_t>(m - 1));
            rounded.results.members[static_cast<std::size_t>(m - 1)] = analysis::member_end_actions(
                mem, p.e, fixed, exact.results.joints[static_cast<std::size_t>(mem.jj - 1)].data(),
                exact.results.joints[static_cast<std::size_t>(mem.jk - 1)].data());
        }
        const EquilibriumCheck end_actions_only = equilibrium_check(p.geometry, rounded, p.e);
        std::cout << "case " << c.case_index << ": end-actions of the exact displacements in float "
                  << end_actions_only.joint_force_relative << "; single precision "
                  << single.relative_x << " " << single.relative_y << " " << single.relative_m
                  << " joint " << single.joint_force_relative << "; double " << largest(twice)
                  << "; displacements off by " << worst / scale << " of the largest\n";
        flagged += single.flagged ? 1 : 0;
    }
    EXPECT_GE(flagged, 1);
    fs::remove_all(root);
}

}  // namespace
}  // namespace kaldex::post
