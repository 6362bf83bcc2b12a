// The analysis chain run on the example project as set up by kaldex_setup: every loaded case
// gets displacements that agree with an independent solution and support reactions that
// balance the applied loads. Runs the built programs, so
// it is skipped in a build that does not hold them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "common/config.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/program.h"
#include "common/project_files.h"
#include "common/results.h"
#include "menu/setup.h"

namespace kaldex::menu {
namespace {

namespace fs = std::filesystem;

// The resultant of each case's loads, worked out by hand from the example's load files:
// force in X, force in Y (up positive) and moment about the origin (counter-clockwise).
struct Resultant {
    int case_index;
    double fx, fy, moment;
};
constexpr Resultant kLoads[] = {
    // Joint loads 1500, 3000, 1500 down at x = 0, 6, 11; 2400 per metre on both beams.
    {1, 0, -(6000 + 2400.0 * 11), -(6 * 3000 + 11 * 1500 + 3 * 14400 + 8.5 * 12000)},
    // 1200 per metre on the first beam, 4000 at 2.5 on the second.
    {2, 0, -(7200 + 4000), -(3 * 7200 + 8.5 * 4000)},
    // 1500 at the top of the first column, 300 and 200 per metre on the outer columns.
    {3, 1500 + 1050 + 700, 0, -(3.5 * 1500 + 1.75 * 1050 + 1.75 * 700)},
};

// Displacements of the top joints 2, 4 and 6 (X, Y, rotation) from an independent
// double-precision solution of the frame (menu/example/solve_example.py).
struct TopJoints {
    int case_index;
    double u[9];
};
constexpr TopJoints kDisplacements[] = {
    {1,
     {2.027534e-04, -1.071208e-04, -1.046901e-03, 1.677310e-04, -2.401253e-04, 2.272624e-04,
      1.486742e-04, -8.823774e-05, 5.229763e-04}},
    {2,
     {1.000584e-04, -4.342754e-05, -5.204860e-04, 8.263042e-05, -8.656973e-05, 1.143283e-04,
      7.317103e-05, -2.054036e-05, 2.599521e-04}},
    {3,
     {1.087694e-03, 3.385030e-06, -1.778027e-04, 1.059594e-03, 1.202199e-06, -9.032291e-05,
      1.052325e-03, -4.587229e-06, -1.636351e-04}},
};

TEST(ExampleChain, ResultsAgreeWithAnIndependentSolution) {
    const char* bin = std::getenv("KALDEX_BIN");
    for (const char* p : {"KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08", "MENU"}) {
        if (!bin || !fs::exists(fs::path(bin) / p)) GTEST_SKIP() << p << " is not built here";
    }
    std::random_device rd;
    fs::path root = fs::temp_directory_path() / ("kaldex-chain-" + std::to_string(rd()));
    set_up_folder(root);
    // The chain runs without questions and ends in MENU, which stops at the end of input.
    std::string command =
        "cd '" + root.string() + "' && '" + bin + "/KALDEXMX' </dev/null >chain.txt 2>&1";
    ASSERT_NE(std::system(command.c_str()), -1);

    Config cfg;
    cfg.root = root;
    Geometry g = read_geometry(geometry_file(cfg));
    for (const Resultant& load : kLoads) {
        SCOPED_TRACE(kCaseCodes[load.case_index]);
        auto r = read_results_file(solu_file(cfg, load.case_index), g.nj(), g.nm());
        ASSERT_TRUE(r);
        double fx = load.fx, fy = load.fy, moment = load.moment;
        for (int j = 1; j <= g.nj(); ++j) {
            const SixValues& rj = r->reactions[static_cast<std::size_t>(j - 1)];
            fx += rj[0];
            fy += rj[1];
            moment += g.joint(j).x * rj[1] - g.joint(j).y * rj[0] + rj[2];
        }
        double scale = std::fabs(load.fx) + std::fabs(load.fy) + std::fabs(load.moment);
        EXPECT_NEAR(fx, 0, 1e-4 * scale);
        EXPECT_NEAR(fy, 0, 1e-4 * scale);
        EXPECT_NEAR(moment, 0, 1e-4 * scale);
    }
    for (const TopJoints& t : kDisplacements) {
        SCOPED_TRACE(kCaseCodes[t.case_index]);
        auto r = read_results_file(solu_file(cfg, t.case_index), g.nj(), g.nm());
        ASSERT_TRUE(r);
        double largest = 0;
        for (double v : t.u) largest = std::max(largest, std::fabs(v));
        for (int i = 0; i < 9; ++i) {
            const SixValues& joint = r->joints[static_cast<std::size_t>(2 * (i / 3) + 1)];
            EXPECT_NEAR(joint[static_cast<std::size_t>(i % 3)], t.u[i], 1e-4 * largest) << i;
        }
    }
    for (int c = 4; c <= kCases; ++c) {
        EXPECT_FALSE(read_results_file(solu_file(cfg, c), g.nj(), g.nm()));
    }
    fs::remove_all(root);
}

// How the chain ends, by the variables its parent sets: started by MENU it ends where it would
// start MENU; KALDEX_CASES analyses the cases it names for that run only; a singular frame ends
// with its own status, whoever started it.
TEST(ExampleChain, EndsAsItsParentExpects) {
    const char* bin = std::getenv("KALDEX_BIN");
    for (const char* p : {"KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08", "MENU"}) {
        if (!bin || !fs::exists(fs::path(bin) / p)) GTEST_SKIP() << p << " is not built here";
    }
    struct Case {
        const char* what;
        const char* variables;
        bool singular;
        int exit_status;
        std::vector<int> analysed;
        const char* shown;
    };
    const Case cases[] = {
        {"started by MENU", "KALDEX_CALLER=MENU", false, kExitDone, {1, 2, 3}, ""},
        {"kaldex analyse, one case",
         "KALDEX_CALLER=kaldex KALDEX_CASES=LIVE",
         false,
         kExitDone,
         {2},
         ""},
        {"an unknown case",
         "KALDEX_CASES=DEAD,LIFE",
         false,
         kExitUsage,
         {},
         "KALDEXMX: KALDEX_CASES: \"LIFE\" is not a load case"},
        {"singular, started by MENU",
         "KALDEX_CALLER=MENU",
         true,
         kExitSingularFrame,
         {},
         "SINGULAR MATRIX  *** VERIFY GEOMETRY ***"},
        {"singular, started by hand",
         "",
         true,
         kExitSingularFrame,
         {},
         "SINGULAR MATRIX  *** VERIFY GEOMETRY ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::random_device rd;
        fs::path root = fs::temp_directory_path() / ("kaldex-chain-" + std::to_string(rd()));
        set_up_folder(root);
        Config cfg;
        cfg.root = root;
        if (c.singular) {
            // Every joint fixed: nothing is free to move.
            Geometry g = read_geometry(geometry_file(cfg));
            g.restraints.clear();
            for (int j = 1; j <= g.nj(); ++j) g.restraints.push_back({j, {1, 1, 1}});
            derive(g, cfg);
            write_geometry(geometry_file(cfg), g);
        }
        const std::string before = read_file(config_file(cfg));
        std::string command = "cd '" + root.string() + "' && env " + c.variables + " '" + bin +
                              "/KALDEXMX' </dev/null >chain.txt 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exit_status);
        const std::string shown = read_file(local_file(cfg, "chain.txt"));
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        // MENU was not started a second time.
        EXPECT_EQ(shown.find("MAIN MENU"), std::string::npos) << shown;
        EXPECT_EQ(read_file(config_file(cfg)), before);  // the run's cases are not saved
        if (!c.singular) {
            Geometry g = read_geometry(geometry_file(cfg));
            for (int k = 1; k <= kCases; ++k) {
                const bool expected =
                    std::find(c.analysed.begin(), c.analysed.end(), k) != c.analysed.end();
                EXPECT_EQ(read_results_file(solu_file(cfg, k), g.nj(), g.nm()).has_value(),
                          expected)
                    << kCaseCodes[k];
            }
        }
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace kaldex::menu
