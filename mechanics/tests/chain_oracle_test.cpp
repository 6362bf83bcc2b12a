// The double-precision first-order solution against the analysis chain's stored results
// (SOLU.DAT) on every test frame: the frames of post/testdata, a grid frame and the frame at the
// suite's limits, each analysed by the chain in process. The chain solves in single precision,
// so the two agree within that solution's own error: 1e-4 of the largest value of each kind on
// the well-conditioned frames; on the limit frame the sway cases (WIND, SISM: 384 free joints
// swaying together) by about 2e-3 and the temperature case by about 1.2e-3, the
// single-precision error that post/tests/frames_test.cpp shows there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "common/load_cases.h"
#include "common/project_results.h"
#include "fixtures/frame_builder.h"
#include "fixtures/in_process_chain.h"
#include "mechanics/assembly.h"
#include "mechanics/linear_solve.h"
#include "mechanics/load_set.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::mechanics {
namespace {

namespace fs = std::filesystem;
using test::ProjectFolder;

// The largest difference of one kind of value, against the largest exact value of that kind.
struct Agreement {
    double off = 0, largest = 0;
    void add(double stored, double exact) {
        off = std::max(off, std::fabs(stored - exact));
        largest = std::max(largest, std::fabs(exact));
    }
    double relative() const { return largest > 0 ? off / largest : off; }
};

struct CaseAgreement {
    Agreement translation, rotation, force, moment;
    double worst() const {
        return std::max(
            {translation.relative(), rotation.relative(), force.relative(), moment.relative()});
    }
};

// Forces and moments are judged against the loads' own size as well (joint loads and the
// fixed-end actions), and each against the other over the longest member: a thermal case of a
// determinate frame, or a frame under a joint moment alone, has no force at all to speak of,
// and the chain's rounding noise is then all there is.
CaseAgreement agreement(const ResultsFile& stored, const FirstOrder& exact, const FrameModel& model,
                        const LoadSet& loads) {
    CaseAgreement a;
    for (const JointLoading& p : loads.joints) {
        a.force.largest = std::max({a.force.largest, std::fabs(p.x), std::fabs(p.y)});
        a.moment.largest = std::max(a.moment.largest, std::fabs(p.moment));
    }
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const Vector6 f = fixed_end_forces(model.members[m], loads.members[m]);
        a.force.largest = std::max(
            {a.force.largest, std::fabs(f(0)), std::fabs(f(1)), std::fabs(f(3)), std::fabs(f(4))});
        a.moment.largest = std::max({a.moment.largest, std::fabs(f(2)), std::fabs(f(5))});
    }
    double longest = 0;
    for (const ModelMember& m : model.members) longest = std::max(longest, m.axes.length);
    for (std::size_t j = 0; j < exact.displacements.size(); ++j) {
        for (std::size_t q = 0; q < 2; ++q) {
            a.translation.add(stored.joints[j][q], exact.displacements[j][q]);
            a.force.add(stored.reactions[j][q], exact.reactions[j][q]);
        }
        a.rotation.add(stored.joints[j][2], exact.displacements[j][2]);
        a.moment.add(stored.reactions[j][2], exact.reactions[j][2]);
    }
    for (std::size_t m = 0; m < exact.end_actions.size(); ++m) {
        for (int end = 0; end < 2; ++end) {
            const std::size_t o = static_cast<std::size_t>(3 * end);
            for (std::size_t q = 0; q < 2; ++q) {
                a.force.add(stored.members[m][o + q],
                            exact.end_actions[m](static_cast<int>(o + q)));
            }
            a.moment.add(stored.members[m][o + 2], exact.end_actions[m](static_cast<int>(o + 2)));
        }
    }
    const double force = a.force.largest, moment = a.moment.largest;
    a.force.largest = std::max(force, moment / longest);
    a.moment.largest = std::max(moment, force * longest);
    return a;
}

ProjectResults analysed(ProjectFolder& folder) {
    const ConfigFile file = ConfigFile::load(folder.root());
    const Config cfg = startup(folder.root(), file);
    frames::analyse_in_process(cfg, file);
    return read_project_results(cfg);
}

// Compares every analysed case; `tolerance(case)` is the agreement expected of it.
template <class Tolerance>
void compare(const char* frame, const ProjectResults& p, int expected_cases, Tolerance tolerance) {
    ASSERT_EQ(static_cast<int>(p.cases.size()), expected_cases);
    const FrameModel model = frame_model(p.geometry, p.e);
    for (const CaseResults& c : p.cases) {
        SCOPED_TRACE(std::string(frame) + " " + kCaseCodes[static_cast<std::size_t>(c.case_index)]);
        const LoadSet loads = case_loads(model, c);
        const Solved<FirstOrder> exact = first_order(model, loads);
        ASSERT_TRUE(exact) << exact.refusal;
        const CaseAgreement a = agreement(c.results, *exact, model, loads);
        std::cout << frame << " " << kCaseCodes[static_cast<std::size_t>(c.case_index)]
                  << ": translations " << a.translation.relative() << ", rotations "
                  << a.rotation.relative() << ", forces " << a.force.relative() << ", moments "
                  << a.moment.relative() << " (residual " << exact->residual << ")\n";
        EXPECT_LT(a.worst(), tolerance(c.case_index));
    }
}

constexpr double kSinglePrecision = 1e-4;

class StoredFrames : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(StoredFrames, AgreeWithTheChain) {
    ProjectFolder folder;
    fs::copy(fs::path(KALDEX_SOURCE_DIR) / "post/testdata" / GetParam().first / "B",
             folder.root() / "B",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    compare(GetParam().first, analysed(folder), GetParam().second,
            [](int) { return kSinglePrecision; });
}

INSTANTIATE_TEST_SUITE_P(Frames, StoredFrames,
                         ::testing::Values(std::pair{"portal", 6}, std::pair{"example", 3},
                                           std::pair{"lframe", 5}, std::pair{"loadframe", 2},
                                           std::pair{"rafters", 1}),
                         [](const auto& info) { return std::string(info.param.first); });

// A combination's loads solved at once are the factored sum of its cases' solutions (the
// first-order solution is linear): the factors go to their own cases, the thermal ones included.
TEST(Combinations, ACombinationIsTheSumOfItsCases) {
    ProjectFolder folder;
    fs::copy(fs::path(KALDEX_SOURCE_DIR) / "post/testdata/portal/B", folder.root() / "B",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    const ProjectResults p = analysed(folder);
    const FrameModel model = frame_model(p.geometry, p.e);
    const Combination c{7, {1.2f, 1.6f, -0.5f, 0, 1.0f, 0.9f}};
    const Solved<FirstOrder> at_once = first_order(model, combination_loads(model, p, c));
    ASSERT_TRUE(at_once) << at_once.refusal;
    std::vector<Vector6> summed(model.members.size(), Vector6::Zero());
    std::vector<double> x(model.joints.size(), 0);
    for (const CaseResults& r : p.cases) {
        const double f = c.factors[static_cast<std::size_t>(r.case_index - 1)];
        const Solved<FirstOrder> one = first_order(model, case_loads(model, r));
        ASSERT_TRUE(one) << one.refusal;
        for (std::size_t m = 0; m < summed.size(); ++m) summed[m] += f * one->end_actions[m];
        for (std::size_t j = 0; j < x.size(); ++j) x[j] += f * one->displacements[j][0];
    }
    for (std::size_t m = 0; m < summed.size(); ++m) {
        EXPECT_LT((summed[m] - at_once->end_actions[m]).norm(), 1e-10 * summed[m].norm() + 1e-9);
    }
    for (std::size_t j = 0; j < x.size(); ++j) {
        EXPECT_NEAR(at_once->displacements[j][0], x[j], 1e-10 * std::fabs(x[j]) + 1e-15);
    }
}

TEST(BuiltFrames, GridAndLimitFramesAgreeWithTheChain) {
    for (bool limit : {false, true}) {
        ProjectFolder folder;
        const Config cfg = folder.config();
        frames::GridFrame layout;
        layout.top_joints = 2;
        frames::write_project(cfg,
                              limit ? frames::limit_frame(cfg) : frames::grid_frame(layout, cfg));
        compare(limit ? "limit" : "grid", analysed(folder), 6, [limit](int c) {
            // The temperature case too: the old double-precision solution with the chain's own
            // terms is off from the chain's by the same 1.25e-3 there.
            const bool ill = c == 3 || c == kSeismicCase || c == kTemperatureCase;
            return limit && ill ? 3e-3 : kSinglePrecision;
        });
    }
}

}  // namespace
}  // namespace kaldex::mechanics
