/*
 * Calls the checks on a frame directly, without screens or files, and compares the joints and
 * members they name. The frames are built in memory and then altered to bring out one fault at a
 * time. member_ends_per_joint has to run first where its counts are needed, since the checks for
 * joints without members and for superfluous releases both take them.
 */
#include <gtest/gtest.h>

#include "common/frame_checks.h"
#include "frame_fixture.h"

namespace kaldex {
namespace {

using test::fixed;
using test::frame;
using Groups = std::vector<std::vector<int>>;

// A portal: columns 1-2 and 4-3, beam 2-3, fixed feet.
Geometry portal() {
    return frame(
        {{{0, 0}, {0, 4}, {6, 4}, {6, 0}}, {{1, 2}, {2, 3}, {4, 3}}, {fixed(1), fixed(4)}});
}

TEST(VerificationChecks, ASoundPortalPassesEveryCheck) {
    Geometry g = portal();
    EXPECT_FALSE(too_wide_member(g));
    EXPECT_TRUE(superimposed_joints(g).empty());
    std::vector<int> counts = member_ends_per_joint(g);
    EXPECT_TRUE(joints_without_members(counts).empty());
    EXPECT_TRUE(superfluous_releases(g, counts).empty());
    EXPECT_TRUE(superimposed_members(g).empty());
}

TEST(VerificationChecks, MemberSpanBeyondTheBandIsFoundAtItsFirstMember) {
    struct Case {
        int span;
        bool too_wide;
    };
    // A difference of 32 between the end joints is still accepted and 33 is the first that is not.
    for (Case c : {Case{32, false}, Case{33, true}}) {
        Geometry g = portal();
        // Forty joints cover the highest end used, 2 + 33 = 35. The portal's own three members
        // stay in front, so the first wide one is member 4.
        g.joints.resize(40);
        g.members.resize(6);
        // Members 4 and 5 span the same; member 4 is named. Member 6 goes backwards.
        g.members[3].jj = 1, g.members[3].jk = 1 + c.span;
        g.members[4].jj = 2, g.members[4].jk = 2 + c.span;
        g.members[5].jj = 1 + c.span, g.members[5].jk = 1;
        auto wide = too_wide_member(g);
        ASSERT_EQ(wide.has_value(), c.too_wide) << c.span;
        if (wide) {
            EXPECT_EQ(wide->member, 4);
            EXPECT_EQ(wide->difference, c.span);
        }
    }
}

TEST(VerificationChecks, JointsAtOnePlaceAreListedOnceFromTheFirst) {
    Geometry g = frame({{{0, 0},
                         {1, 1},
                         {0, 4},
                         {3, 3},
                         {1.0004f, 0.9996f},
                         {3, 3.001f},
                         {2, 2},
                         {3, 3.0004f},
                         {1, 1}},
                        {{1, 2}},
                        {fixed(1)}});
    // Joint 5 at (1.0004, 0.9996) agrees with joint 2 to three decimals, and joint 8 with joint 4.
    // Joint 6 differs by 0.001 in y and stays out. A joint already in a group does not start
    // another, so there is no second group from 5 or 9.
    EXPECT_EQ(superimposed_joints(g), (Groups{{2, 5, 9}, {4, 8}}));
}

TEST(VerificationChecks, MembersWithTheSameEndsInEitherDirection) {
    Geometry g = frame({{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}},
                        {{1, 2}, {2, 3}, {4, 7}, {3, 4}, {2, 1}, {4, 5}, {5, 6}, {7, 4}, {1, 2}},
                        {fixed(1)}});
    // Members 1, 5 and 9 join joints 1 and 2, the fifth in reverse, and members 3 and 8 join 4 and
    // 7. Sharing one joint, as 1-2 and 2-3 do, is not enough.
    EXPECT_EQ(superimposed_members(g), (Groups{{1, 5, 9}, {3, 8}}));
}

TEST(VerificationChecks, LonelyJointsAreReportedOnceAndPinnedJointsNeedARotationalRestraint) {
    struct Case {
        const char* what;
        int rotation_at_2;  // rotation code of a restraint at joint 2
        std::vector<PinnedMember> pins;
        std::vector<int> loose;
    };
    // A joint is loose when all the member ends meeting there are pinned and no restraint holds
    // its rotation. At joint 2 these are the second end of member 1 and the first end of member 2.
    // Pinning one of them leaves the other to hold the joint. In the last case joint 3 loses both
    // of its ends as well.
    const Case cases[] = {
        {"no pins", -1, {}, {}},
        {"beam pinned at joint 2 only", -1, {{2, 1, 0}}, {}},
        {"both members pinned at joint 2", -1, {{1, 0, 1}, {2, 1, 0}}, {2}},
        {"the same with rotation held", 1, {{1, 0, 1}, {2, 1, 0}}, {}},
        {"the same with rotation free", 0, {{1, 0, 1}, {2, 1, 0}}, {2}},
        {"pinned at both ends of the beam", -1, {{1, 0, 1}, {2, 1, 1}, {3, 0, 1}}, {2, 3}},
    };
    for (const Case& c : cases) {
        // Joint 5 is reached by no member.
        Geometry g = frame({{{0, 0}, {0, 4}, {6, 4}, {6, 0}, {9, 9}},
                            {{1, 2}, {2, 3}, {4, 3}},
                            {fixed(1), fixed(4)}});
        // A code of -1 means no restraint at joint 2, which differs from a restraint there whose
        // rotation code is 0. Both must leave the joint loose.
        if (c.rotation_at_2 >= 0) g.restraints.push_back(fixed(2, 0, 0, c.rotation_at_2));
        g.pinned = c.pins;
        std::vector<int> counts = member_ends_per_joint(g);
        // Joint 5 has no member end, pinned or not, so it belongs to this list and must not turn
        // up among the loose joints too.
        EXPECT_EQ(joints_without_members(counts), std::vector<int>{5}) << c.what;
        EXPECT_EQ(superfluous_releases(g, counts), c.loose) << c.what;
    }
}

}  // namespace
}  // namespace kaldex
