// The first-order state the second order starts from is the chain's own answer: on the portal
// of the test data (every load case: joint loads, partial, triangular and mirrored member loads,
// temperature), each combination's end actions, displacements and reactions, computed on the
// divided members in double precision, equal the factored sums of the chain's stored results
// to single precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "second_order/combination_analysis.h"
#include "second_order/tests/project_fixture.h"

namespace kaldex::second_order {
namespace {

using testing::AnalysedProject;

TEST(ChainAgreement, FirstOrderOfEachCombinationIsTheSumOfTheStoredCases) {
    const AnalysedProject project({{1.4f, 1.7f, 0, 0, 0, 0},
                                   {0.75f, 0.75f, 1.3f, 0, 0.75f, 0},
                                   {0.9f, 0, 0, 1.43f, 0, 1.7f},
                                   {1, 1, 1, 1, 1, 1}});
    const ProjectResults p = project.results();
    const auto results = analyse_combinations(p, member_kinds(p.geometry, 0, {}), {});
    ASSERT_EQ(results.size(), 4u);
    for (const CombinationResult& r : results) {
        const Combination& c = p.combinations.at(static_cast<std::size_t>(r.combination - 1));
        auto stored = [&](auto pick) {
            double sum = 0;
            for (const CaseResults& cr : p.cases) {
                sum += c.factors[static_cast<std::size_t>(cr.case_index - 1)] * pick(cr.results);
            }
            return sum;
        };
        double largest = 0;
        for (const auto& a : r.first.end_actions)
            largest = std::max(largest, a.cwiseAbs().maxCoeff());
        for (std::size_t m = 0; m < r.first.end_actions.size(); ++m) {
            for (int i = 0; i < 6; ++i) {
                const double chain = stored([&](const ResultsFile& f) {
                    return f.members[m][static_cast<std::size_t>(i)];
                });
                EXPECT_NEAR(r.first.end_actions[m](i), chain, 2e-4 * largest)
                    << r.name << " member " << m + 1 << " value " << i;
            }
        }
        for (std::size_t j = 0; j < r.first.displacements.size(); ++j) {
            for (std::size_t d = 0; d < 3; ++d) {
                const double chain = stored([&](const ResultsFile& f) { return f.joints[j][d]; });
                EXPECT_NEAR(r.first.displacements[j][d], chain, 2e-4 * 0.01)
                    << r.name << " joint " << j + 1;
                const double reaction =
                    stored([&](const ResultsFile& f) { return f.reactions[j][d]; });
                EXPECT_NEAR(r.first.reactions[j][d], reaction, 2e-4 * largest)
                    << r.name << " joint " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace kaldex::second_order
