// Member end-actions and support reactions: the member stiffness times its end displacements
// for every end condition, and propped beams whose reactions are known in closed form.
#include "analysis/end_actions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/tests/in_memory_analysis.h"

namespace kaldex::analysis {
namespace {

TEST(EndActions, StiffnessTimesEndDisplacementsForEveryEndCondition) {
    // Member (0, 0) -> (3, 4); displacements of both ends in global axes.
    const double e = 2.5e9, a = 0.12, i = 0.0016, l = 5, c = 0.6, s = 0.8;
    const float dj[3] = {1.5e-4f, -2.0e-4f, 3.0e-4f}, dk[3] = {-0.5e-4f, 1.0e-4f, -4.0e-4f};
    const SixValues fe = {10, 20, 30, 40, 50, 60};
    struct Case {
        int rj, rk;
    };
    for (const Case cs : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "releases " << cs.rj << cs.rk);
        Member m;
        m.length = 5;
        m.cos = 0.6f;
        m.sin = 0.8f;
        m.area = 0.12f;
        m.inertia = 0.0016f;
        m.release_j = cs.rj;
        m.release_k = cs.rk;
        const SixValues got = member_end_actions(m, 2.5e9f, fe, dj, dk);
        // Local displacements and the textbook end forces.
        const double uj = dj[0] * c + dj[1] * s, vj = -dj[0] * s + dj[1] * c, tj = dj[2];
        const double uk = dk[0] * c + dk[1] * s, vk = -dk[0] * s + dk[1] * c, tk = dk[2];
        const double n = e * a / l * (uj - uk), dv = vj - vk;
        double sj = 0, mj = 0, mk = 0;
        if (!cs.rj && !cs.rk) {
            sj = 12 * e * i / (l * l * l) * dv + 6 * e * i / (l * l) * (tj + tk);
            mj = 6 * e * i / (l * l) * dv + e * i / l * (4 * tj + 2 * tk);
            mk = 6 * e * i / (l * l) * dv + e * i / l * (2 * tj + 4 * tk);
        } else if (cs.rj && !cs.rk) {
            sj = 3 * e * i / (l * l * l) * dv + 3 * e * i / (l * l) * tk;
            mk = 3 * e * i / (l * l) * dv + 3 * e * i / l * tk;
        } else if (!cs.rj && cs.rk) {
            sj = 3 * e * i / (l * l * l) * dv + 3 * e * i / (l * l) * tj;
            mj = 3 * e * i / (l * l) * dv + 3 * e * i / l * tj;
        }
        const double want[6] = {10 + n, 20 + sj, 30 + mj, 40 - n, 50 - sj, 60 + mk};
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], want[k], 2e-6 * std::fabs(want[k]) + 1e-3) << "A" << k + 1;
        if (cs.rj) {
            EXPECT_EQ(got[2], fe[2]) << "a released end keeps its fixed-end moment";
        }
        if (cs.rk) {
            EXPECT_EQ(got[5], fe[5]) << "a released end keeps its fixed-end moment";
        }
    }
}

LoadGroupRecord uniform_down(std::vector<int> members, float w, float length) {
    LoadGroupRecord r;
    r.members = std::move(members);
    r.distributed = {{w, w, 0, length}};
    return r;
}

TEST(EndActions, ProppedBeamsHaveTheirClosedFormReactions) {
    // A beam of span 6 under w = 1000, pinned at X = 0 and fixed at X = 6: reactions 3wL/8 at
    // the pin, 5wL/8 and a moment of wL^2/8 at the fixed end. The pin is either a support that
    // leaves the rotation free, or a member released at a fully fixed support; a joint load
    // at the pinned support is taken from its reaction.
    const float w = 1000, l = 6;
    struct Case {
        const char* what;
        Geometry g;
        std::vector<JointLoad> joints;
        float extra_at_pin;
    };
    const float a = 0.18f, in = 0.0054f;
    const Case cases[] = {
        {"pinned support",
         test::small_frame({{0, 0}, {6, 0}}, {{1, 2, a, in}}, {{1, {1, 1, 0}}, {2, {1, 1, 1}}}),
         {},
         0},
        {"released member end",
         test::small_frame({{0, 0}, {3, 0}, {6, 0}}, {{1, 2, a, in, 1, 0}, {2, 3, a, in}},
                           {{1, {1, 1, 1}}, {3, {1, 1, 1}}}),
         {},
         0},
        {"joint load at the pinned support",
         test::small_frame({{0, 0}, {6, 0}}, {{1, 2, a, in}}, {{1, {1, 1, 0}}, {2, {1, 1, 1}}}),
         {{1, 0, -250, 0}},
         250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> loaded;
        for (int m = 1; m <= c.g.nm(); ++m) loaded.push_back(m);
        LoadFile lf;
        lf.joints = c.joints;
        lf.records = {uniform_down(loaded, w, c.g.nm() == 1 ? l : l / 2)};
        std::array<std::optional<LoadFile>, 7> cases{};
        cases[1] = lf;
        const auto r = test::analyse_in_memory(c.g, 10000, cases).cases[1]->results;
        const SixValues& pin = r.reactions.front();
        const SixValues& fixed = r.reactions.back();
        EXPECT_NEAR(pin[1], 3 * w * l / 8 + c.extra_at_pin, 0.05);
        EXPECT_EQ(pin[2], 0.0f);
        EXPECT_NEAR(fixed[1], 5 * w * l / 8, 0.05);
        EXPECT_NEAR(std::fabs(fixed[2]), w * l * l / 8, 0.05);
        EXPECT_NEAR(pin[0], 0, 0.01);
        EXPECT_NEAR(fixed[0], 0, 0.01);
        EXPECT_EQ(r.members.front()[2], 0.0f) << "no moment at the pin";
    }
}

}  // namespace
}  // namespace kaldex::analysis
