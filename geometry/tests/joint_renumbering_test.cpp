/*
 * Builds small frames, gives new joints chosen numbers and checks that the old joints fill the
 * numbers left free in their old order. The same renumbering is then carried into the stored load
 * files in three steps: prepare_load_rewrites reads and checks them, add_load_rewrites puts the
 * new texts in a FileSet, and commit() writes them. The JointRenumbering returned by
 * renumber_joints links the two halves, as the load rewrite takes its old-to-new numbers from it.
 */
#include "geometry/joint_renumbering.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/files.h"
#include "frame_fixture.h"
#include "testkit/virtual_terminal.h"

using namespace kaldex::geometry;

namespace kaldex {
namespace {

using test::fixed;
using test::frame;

TEST(JointRenumbering, NewJointsTakeTheirNumbersAndOldJointsKeepTheirOrder) {
    struct Case {
        const char* what;
        std::vector<int> chosen;
        std::vector<int> old_become;  // new numbers of old joints 1..3
    };
    // With 2 and 3 taken out of 1..5, the numbers 1, 4 and 5 are left for old joints 1, 2 and 3.
    // The order in which the numbers are chosen makes no difference, so {3, 2} must give the same
    // result as {2, 3}.
    const Case cases[] = {
        {"two in the middle", {2, 3}, {1, 4, 5}}, {"chosen out of order", {3, 2}, {1, 4, 5}},
        {"one in front", {1}, {2, 3, 4}},         {"after the last", {4}, {1, 2, 3}},
        {"first and last", {5, 1}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        Geometry g = frame({{{0, 0}, {0, 3}, {4, 3}}, {{1, 2}, {2, 3}}, {fixed(3)}});
        // The counts 3, 2 and 1 are the joints, members and restraints of the frame before it
        // grows. new_number is indexed by old joint and is_new by new number, both from 1.
        JointRenumbering r = renumber_joints(g, 3, 2, 1, c.chosen);
        const int nj = 3 + static_cast<int>(c.chosen.size());
        ASSERT_EQ(g.nj(), nj) << c.what;
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(r.new_number[j], c.old_become[j - 1]) << c.what << ", old joint " << j;
        }
        for (int n : c.chosen) EXPECT_TRUE(r.is_new[n]) << c.what << ", joint " << n;
        for (int n : c.old_become) EXPECT_FALSE(r.is_new[n]) << c.what << ", joint " << n;
        // Members, restraints and coordinates follow the old joints.
        EXPECT_EQ(g.member(1).jj, c.old_become[0]) << c.what;
        EXPECT_EQ(g.member(1).jk, c.old_become[1]) << c.what;
        EXPECT_EQ(g.member(2).jk, c.old_become[2]) << c.what;
        EXPECT_EQ(g.restraints[0].joint, c.old_become[2]) << c.what;
        // Old joint 2 was at (0, 3) and old joint 3 at (4, 3), so y = 3 and x = 4 show that the
        // coordinates moved along with the numbers.
        EXPECT_EQ(g.joint(c.old_become[1]).y, 3.0f) << c.what;
        EXPECT_EQ(g.joint(c.old_become[2]).x, 4.0f) << c.what;
    }
}

TEST(JointRenumbering, RestraintsKeepTheirCodesAndNewRowsAreLeftAlone) {
    Geometry g = frame({{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
                        {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}},
                        {fixed(5), fixed(6, 0, 1, 0)}});
    // Two members and a restraint already added with the new numbering must not move.
    g.members.push_back({});
    g.members.back().jj = 3;
    g.members.back().jk = 7;
    g.restraints.push_back(fixed(4));
    // With 3 taken, old joints 1 and 2 stay and 3 to 6 move up by one. The counts 5 and 2 stop the
    // rewrite before member 6 and the third restraint. Renumbered again, their joints 3 and 4
    // would become 4 and 5.
    renumber_joints(g, 6, 5, 2, {3});
    EXPECT_EQ(g.restraints[0].joint, 6);
    EXPECT_EQ(g.restraints[1].joint, 7);
    EXPECT_EQ(g.restraints[0].code[2], 1);
    EXPECT_EQ(g.restraints[1].code[0], 0);
    EXPECT_EQ(g.restraints[1].code[1], 1);
    EXPECT_EQ(g.restraints[2].joint, 4);
    EXPECT_EQ(g.member(6).jj, 3);
    EXPECT_EQ(g.member(6).jk, 7);
    EXPECT_EQ(g.member(2).jk, 4);  // old 2-3 became 2-4
}

class LoadRewrite : public ::testing::Test {
  protected:
    test::ProjectFolder p;
    Config cfg = p.config();
    // Old joint 1 keeps its number, old joint 2 becomes 4 and old joint 3 becomes 5.
    JointRenumbering renumbering() {
        Geometry g = frame({{{0, 0}, {0, 3}, {4, 3}}, {{1, 2}, {2, 3}}, {fixed(1)}});
        return renumber_joints(g, 3, 2, 1, {2, 3});
    }
};

TEST_F(LoadRewrite, JointLoadsFollowTheirJointsAndEverythingElseStays) {
    // Dead load: joint loads on old joints 3 and 1 and a group on member 2; temperature: a group
    // only; live: empty; wind: missing.
    p.write("B/DEADLOAD.DAT",
            " 2  1  0  3  100 -200  0  1  0  50  0  0  1  0  2  1  1 -1200 -1200  0  4  2  1000 ");
    p.write("B/TEMPLOAD.DAT", " 0  0  0  0  0  1  2  25  15 ");
    p.write("B/LIVELOAD.DAT", "");
    auto rewrites = prepare_load_rewrites(cfg, 3, 2, renumbering());
    // Three load files exist, one of them empty, and two rewrites are expected.
    ASSERT_EQ(rewrites.size(), 2u);
    FileSet changes(cfg);
    add_load_rewrites(changes, cfg, rewrites);
    EXPECT_EQ(p.read("B/TEMPLOAD.DAT"), " 0  0  0  0  0  1  2  25  15 ");  // nothing yet
    changes.commit();
    // The joint load on 3 moves to 5, while the one on joint 1 keeps its number. The 2 of the
    // member group must stay although old joint 2 became 4, because it is a member number.
    EXPECT_EQ(
        p.read("B/DEADLOAD.DAT"),
        " 2  1  0  5  100 -200  0  1  0  50  0  0  1  0  2  1  1 -1200 -1200  0  4  2  1000 ");
    EXPECT_EQ(p.read("B/TEMPLOAD.DAT"), " 0  0  0  0  0  1  2  25  15 ");
    EXPECT_EQ(p.read("B/LIVELOAD.DAT"), "");
    EXPECT_FALSE(p.exists("B/WINDLOAD.DAT"));
    for (const char* bak : {"B/DEADLOAD.BAK", "B/TEMPLOAD.BAK", "B/LIVELOAD.BAK"}) {
        EXPECT_FALSE(p.exists(bak)) << bak;
    }
}

TEST_F(LoadRewrite, ADamagedLoadFileStopsTheRewriteBeforeAnyFileChanges) {
    const std::string dead = " 1  0  0  3  100  0  0 ";
    p.write("B/DEADLOAD.DAT", dead);
    p.write("B/SISMLOAD.DAT", " 1  0  0  9  100  0  0 ");  // joint 9 is not in the frame
    try {
        // DEADLOAD.DAT is sound and could be rewritten, but the exception comes before there is a
        // FileSet to commit, so it too keeps its text.
        prepare_load_rewrites(cfg, 3, 2, renumbering());
        ADD_FAILURE() << "damaged file accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("B:SISMLOAD.DAT"), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), dead);
}

}  // namespace
}  // namespace kaldex
