// The analysis chain run as the menu starts it: the portal example against an independent
// solution, the screens, the files it leaves, and the stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis_programs.h"
#include "analysis/tests/chain_fixture.h"
#include "common/files.h"
#include "common/results.h"

namespace kaldex::test {
namespace {

// Largest magnitude of some columns of a table of expected values.
double largest(const std::vector<std::vector<Expected>>& rows, std::initializer_list<int> columns) {
    double m = 0;
    for (const auto& r : rows) {
        for (int c : columns) m = std::max(m, std::fabs(r.at(static_cast<std::size_t>(c)).value));
    }
    return m;
}

// Spacing of single-precision values at v.
double float_spacing(float v) {
    return std::nextafter(std::fabs(v), std::numeric_limits<float>::infinity()) - std::fabs(v);
}

TEST(PortalExample, ChainMatchesTheIndependentSolution) {
    ProjectFolder folder;
    copy_portal(folder);
    const std::vector<ProgramRun> runs = run_chain(folder);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.back().next, "MENU");

    const Config cfg = folder.config();
    const auto expected = portal_expected();
    ASSERT_EQ(expected.size(), 6u);
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        const ExpectedCase& e = expected.at(kCaseCodes[c]);
        const auto r = read_results_file(case_file(cfg, c, "SOLU.DAT"), 4, 3);
        const auto fe = read_fixed_end_file(case_file(cfg, c, "EMPO.DAT"), 4, 3);
        ASSERT_TRUE(r && fe);
        // About 1e-4 of the largest magnitude of each quantity (translations, rotations,
        // forces, moments), widened by the print resolution of the expected value. An end-action
        // is FE + S: where the two nearly cancel (the axial force of the heated beam, about 7 out
        // of 112500) single precision resolves it only to the float spacing at FE.
        const double translation = largest(e.joints, {0, 1}), rotation = largest(e.joints, {2});
        const double force =
            std::max(largest(e.members, {0, 1, 3, 4}), largest(e.reactions, {0, 1}));
        const double moment = std::max(largest(e.members, {2, 5}), largest(e.reactions, {2}));
        for (std::size_t j = 0; j < 4; ++j) {
            for (std::size_t k = 0; k < 3; ++k) {
                const Expected& d = e.joints[j][k];
                EXPECT_NEAR(r->joints[j][k], d.value,
                            1e-4 * (k < 2 ? translation : rotation) + d.half_unit)
                    << "joint " << j + 1 << " value " << k + 1;
                const Expected& q = e.reactions[j][k];
                EXPECT_NEAR(r->reactions[j][k], q.value,
                            1e-4 * (k < 2 ? force : moment) + q.half_unit)
                    << "reaction " << j + 1 << " value " << k + 1;
            }
        }
        for (std::size_t m = 0; m < 3; ++m) {
            for (std::size_t k = 0; k < 6; ++k) {
                const Expected& a = e.members[m][k];
                const double tol = 1e-4 * (k % 3 == 2 ? moment : force) + a.half_unit +
                                   float_spacing(fe->fixed_end[m][k]);
                EXPECT_NEAR(r->members[m][k], a.value, tol)
                    << "member " << m + 1 << " value " << k + 1;
            }
        }
    }
}

}  // namespace
}  // namespace kaldex::test
