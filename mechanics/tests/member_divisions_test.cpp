// A member divided into pieces is the same member: the first-order result on the pieces,
// gathered back, equals the undivided one to 1e-10 (the cubic shapes are exact for a prismatic
// member under these loads), with line loads cut at piece ends, point loads inside and at
// piece ends, thermal loads and releases. And the numbering: the project's joints first.
#include "mechanics/member_divisions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/tests/model_fixture.h"

namespace kaldex::mechanics {
namespace {

using namespace testing;  // the hand-made frames and their supports

// A portal with a sloping rafter in two members, one of them released at the ridge, and a
// bar brace: every kind of member end there is.
FrameModel frame() {
    return hand_frame(
        {{0, 0, kFixed}, {0, 4, kFree}, {3, 5.5, kFree}, {6, 4, kFree}, {6, 0, kPinned}},
        {{0, 1}, {1, 2, false, true}, {2, 3}, {3, 4}, {0, 3, true, true}}, 2.0e5, 3.0e3);
}

LoadSet loads_on(const FrameModel& f) {
    LoadSet l = empty_loads(f);
    l.joints[1] = {5, 0, 0};
    l.members[0].lines.push_back({0.5, 3.0, 0.2, 0.4, -2, -1});
    l.members[1].lines.push_back({0, f.members[1].axes.length, 0, 0, -3, -3});
    // Inside a piece, on a piece end (a third of the member), and at the member's ends.
    const double third = f.members[2].axes.length / 3;
    l.members[2].points = {{1.1, 0.5, -4}, {third, 0, -2}, {0, 0, -1}, {3 * third, 1, 0}};
    l.members[3].thermal_strain = 1e-4;
    l.members[3].thermal_curvature = -2e-4;
    l.members[4].lines.push_back({0, f.members[4].axes.length, 0, 0, -0.5, -0.5});
    return l;
}

double largest(const FirstOrder& r) {
    double s = 0;
    for (const auto& d : r.displacements) s = std::max({s, std::fabs(d[0]), std::fabs(d[1])});
    return s;
}

TEST(MemberDivisions, PiecesGiveTheUndividedResult) {
    const FrameModel f = frame();
    const LoadSet loads = loads_on(f);
    const Solved<FirstOrder> whole = first_order(f, loads);
    ASSERT_TRUE(whole) << whole.refusal;
    for (int n : {2, 3, 5}) {
        SCOPED_TRACE(std::to_string(n) + " pieces");
        const DividedModel d = divide_members(f, n);
        const Solved<FirstOrder> pieces = first_order(d.model, divided_loads(d, loads));
        ASSERT_TRUE(pieces) << pieces.refusal;
        const FirstOrder back = gathered(d, f, *pieces);
        const double scale = largest(*whole);
        for (std::size_t j = 0; j < f.joints.size(); ++j) {
            for (std::size_t q = 0; q < 3; ++q) {
                EXPECT_NEAR(back.displacements[j][q], whole->displacements[j][q], 1e-10 * scale);
                EXPECT_NEAR(back.reactions[j][q], whole->reactions[j][q], 1e-9);
            }
        }
        for (std::size_t m = 0; m < f.members.size(); ++m) {
            EXPECT_LT((back.end_actions[m] - whole->end_actions[m]).norm(),
                      1e-10 * whole->end_actions[m].norm() + 1e-10)
                << "member " << m + 1;
        }
    }
}

TEST(MemberDivisions, NumberingAndEnds) {
    const FrameModel f = frame();
    const DividedModel d = divide_members(f, 3);
    // Four members in 3 pieces, the bar whole; the project's joints keep their indices.
    EXPECT_EQ(d.model.members.size(), 4u * 3 + 1);
    EXPECT_EQ(d.model.joints.size(), f.joints.size() + 4 * 2);
    EXPECT_EQ(d.model.project_joints, 5);
    EXPECT_EQ(d.pieces_of[4].size(), 1u);
    const std::vector<int>& rafter = d.pieces_of[1];
    ASSERT_EQ(rafter.size(), 3u);
    EXPECT_EQ(d.model.members[static_cast<std::size_t>(rafter[0])].j, 1);
    EXPECT_EQ(d.model.members[static_cast<std::size_t>(rafter[2])].k, 2);
    EXPECT_FALSE(d.model.members[static_cast<std::size_t>(rafter[0])].released_k);
    EXPECT_TRUE(d.model.members[static_cast<std::size_t>(rafter[2])].released_k);
    const std::vector<int>& along = d.joints_along[1];
    ASSERT_EQ(along.size(), 4u);
    const ModelJoint& third = d.model.joints[static_cast<std::size_t>(along[1])];
    EXPECT_NEAR(third.x, 1.0, 1e-15);
    EXPECT_NEAR(third.y, 4.5, 1e-15);
    EXPECT_NEAR(d.positions_along[1][2], 2 * f.members[1].axes.length / 3, 1e-15);
    EXPECT_EQ(joint_name(d.model, along[1]), "a joint inside member 2");
}

}  // namespace
}  // namespace kaldex::mechanics
