#include "loads/load_input.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "loads/tests/session.h"
#include "testkit/screen_texts.h"

namespace kaldex::loads::test {
namespace {

// Case questions of a case without joint loads: member loads with the given kinds.
std::string members_only(bool vertical, bool horizontal) {
    return std::string("\r1\r") + (vertical ? "1\r" : "\r") + (horizontal ? "1\r" : "\r") + "Y";
}

TEST(LoadInput, JointLoadsStartFromTheJointBeforeAndStoreVerticalForceNegated) {
    Session s;
    VirtualTerminal t(s.project.config());
    t.type(mark({2}) + "3\r\rY");  // three loaded joints, no loaded members
    t.type("9\r2\r\r10\r\r");      // joint 9 is outside the frame
    t.type("2\r5\r500\r\r\r");     // joint 2 is already listed; 5 starts from joint 2's forces
    t.type("7\r\r-5\r2.5\r");      // 7 starts from joint 5's forces
    t.type("N2\r\r\r\r-1\rY");     // order number 2 corrected: a moment of -1
    auto r = s.run(load_input, t);
    EXPECT_EQ(r.next, "MENU");
    EXPECT_EQ(t.bells(), 2);
    s.expect_case_files("LIVE", "input/joints_LIVELOAD.DAT", "input/no_members_PUNT.DAT");
}

// Loads entered anew make the case's results stale: they are emptied with the new loads, and
// EQUIV.DAT goes; the other cases keep theirs.
TEST(LoadInput, NewLoadsTakeTheirCaseResultsWithThem) {
    Session s;
    for (const char* name : {"DEADEMPO.DAT", "DEADSOLU.DAT", "LIVEEMPO.DAT", "LIVESOLU.DAT"})
        s.project.write(std::string("B/") + name, "results");
    s.project.write("EQUIV.DAT", "station loads");
    VirtualTerminal t(s.project.config(), mark({2}) + "1\r\rY" + "2\r\r\r\r\rY");
    EXPECT_EQ(s.run(load_input, t).next, "MENU");
    EXPECT_EQ(s.drive("LIVEEMPO.DAT"), "");
    EXPECT_EQ(s.drive("LIVESOLU.DAT"), "");
    EXPECT_FALSE(s.project.exists("EQUIV.DAT"));
    EXPECT_EQ(s.drive("DEADEMPO.DAT"), "results");
    EXPECT_EQ(s.drive("DEADSOLU.DAT"), "results");
}

TEST(LoadInput, JointPageShowsCopiedForcesAndTheOrderPrompt) {
    Session s;
    const std::string start = mark({2}) + "3\r\rY" + "2\r\r10\r\r" + "5\r";
    auto page = s.screen_after(load_input, start);
    VirtualTerminal& t = *page;
    EXPECT_EQ(t.at(2, 7, 65), "*** 'KALDEX' - JOINT LOADS DATA INPUT - CASE : [ LIVE LOAD ]  ***");
    EXPECT_EQ(t.at(6, 19, 21), "Horizontal Force [Kg]");
    EXPECT_EQ(t.at(6, 65, 14), "Moment [Kg-mt]");
    EXPECT_EQ(t.at(8, 3, 3), " 1 ");
    EXPECT_EQ(t.at(8, 12, 3), " 2 ");
    EXPECT_EQ(t.at(8, 47, 4), " 10 ");  // shown with the sign it was entered with
    EXPECT_EQ(t.at(9, 47, 4), " 10 ");  // joint 5 starts from joint 2's forces
    EXPECT_EQ(t.cursor_row(), 9);
    EXPECT_EQ(t.cursor_column(), 25);
    auto confirm = s.screen_after(load_input, start + "\r\r\r7\r\r\r\rN");
    EXPECT_EQ(confirm->at(11, 1, 78), std::string(78, '_'));
    expect_texts(*confirm, {{13, 13, "All Right (Y/N) : N"}, {13, 54, "ORDER # :"}});
}

TEST(LoadInput, HorizontalBeamGroupWithRelativePositionsAndMirroredMember) {
    Session s;
    std::string keys = mark({1}) + members_only(true, false);
    keys += "2\r2\r2\r";       // member 2: two distributed, two point loads
    keys += "2400\r\r\r+2\r";  // end 2 taken from the start 0
    keys += "3\r1000\r";
    keys += "1200\r\r\r+5\r\r";  // 2 + 5 passes the 6 of the beam: shown 6 again
    keys += "+1.5\r-250\r";      // 1.5 past the point load before
    auto loads = s.screen_after(load_input, keys);
    EXPECT_EQ(loads->bells(), 1);
    expect_texts(*loads, {{4, 1, " 1 LOADED MEMBERS"},
                          {4, 36, "GROUP # : 1 "},
                          {4, 60, "     VERTICAL LOADS"},
                          {10, 36, "Init. X"},
                          {12, 16, " 2400 "},
                          {12, 46, " 2 "},
                          {13, 36, " 2 "},
                          {13, 46, " 6 "},
                          {13, 60, " 4.5 "},
                          {13, 71, "-250 "}});
    EXPECT_EQ(loads->at(23, 4, 69),
              "CONTINUE=[0]  MODIFY LOAD=[1]  ADD MEMBER=[2]  ELIMINATE MEMBER=[3] :");
    keys += "2\r-8\r0\r";
    auto added = s.screen_after(load_input, keys);
    expect_texts(*added, {{6, 34, "   2   -8 "},  // two cells centred from column 34
                          {4, 1, " 2 LOADED MEMBERS"}});
    VirtualTerminal t(s.project.config(), keys + "0\r*\r");
    EXPECT_EQ(s.run(load_input, t).next, "MENU");
    s.expect_case_files("DEAD", "input/beam_DEADLOAD.DAT", "input/beam_DEADPUNT.DAT");
}

TEST(LoadInput, VerticalColumnGroupsInACaseOfHorizontalLoads) {
    Session s;
    VirtualTerminal t(s.project.config());
    t.type(mark({3}) + members_only(false, true));
    t.type("2\r1\r");  // a horizontal beam cannot carry horizontal loads
    t.type("1\r\r600\r900\r\r\r");
    t.type("2\r3\r4\r0\r");  // the rafter differs from the column in length and direction
    t.type("0\r");
    t.type("7\r\r1\r2\r300\r0\r");
    t.type("*\r");
    s.expect_end(load_input, t, 2);
    s.expect_case_files("WIND", "input/columns_WINDLOAD.DAT", "input/columns_WINDPUNT.DAT");
}

TEST(LoadInput, InclinedGroupGetsVerticalThenHorizontalRecordWithTheSameMembers) {
    Session s;
    std::string keys = mark({6}) + members_only(true, true);
    keys += "4\r1\r\r100\r\r\r\r";
    keys += "2\r5\r0\r0\r";
    keys += "\r1\r1.5\r80\r";
    auto second = s.screen_after(load_input, keys);
    expect_texts(*second, {{4, 60, "   HORIZONTAL LOADS"},
                           {10, 60, "Point Y"},
                           {6, 34, "   4    5 "},
                           {12, 16, "    "},  // the vertical loads are not carried over
                           {23, 21, "CONTINUE=[0]     MODIFY LOAD=[1]  :"}});
    VirtualTerminal t(s.project.config(), keys + "2\r0\r*\r");  // no member changes here
    s.expect_end(load_input, t, 1);
    s.expect_case_files("EART", "input/rafters_EARTLOAD.DAT", "input/rafters_EARTPUNT.DAT");
}

TEST(LoadInput, LoweringTheCountEliminatesLoadsAndClosesTheGap) {
    Session s;
    std::string keys = mark({1}) + members_only(true, false);
    keys += "8\r3\r\r";
    keys += "10\r\r\r1\r";
    keys += "20\r\r\r2\r";
    keys += "30\r\r\r\r";
    keys += "1\r1\r";  // modify: from three loads to one
    keys += "5\r1\r";  // there is no load 5
    auto first = s.screen_after(load_input, keys);
    expect_texts(*first, {{23, 31, "*** MODIFY LOADS ***"},
                          {9, 15, "Load # you wish to ELIMINATE [ 0 --> Cancel ] :"},
                          {12, 16, " 20 "},  // the second load moved up
                          {13, 16, " 30 "},
                          {14, 16, "    "},
                          {8, 26, "# Dist. Loads : 2 "}});
    VirtualTerminal t(s.project.config(), keys + "2\r\r\r\r\r\r\r0\r*\r");
    s.expect_end(load_input, t, 1);
    s.expect_case_files("DEAD", "input/lowered_DEADLOAD.DAT", "input/tie_DEADPUNT.DAT");
}

TEST(LoadInput, TemperatureCaseGroupsBySectionWhileThereIsAGradient) {
    Session s;
    auto screen = s.screen_after(load_input, mark({5}));
    EXPECT_EQ(screen->row(1), std::string(80, ' '));
    expect_texts(*screen, {{3, 13, "*** 'KALDEX' - MEMBER LOADS - CASE : [TEMPERATURE] ***"},
                           {9, 30, "THERMAL C. : 1E-05 "},
                           {11, 10, "Uniform 'T' Change :"},
                           {11, 48, "Linear Gradient 'T'/H :"},
                           {12, 39, "T2"},
                           {14, 19, "[JJ]  I              H            I  [JK]"},
                           {16, 39, "T1"},
                           {18, 24, "Member Number  [ * --> END ] :"}});
    VirtualTerminal t(s.project.config(), mark({5}));
    t.type("2\r25\r15\r");
    t.type("2\r8\r1\r-6\r0\r0\r");  // member 1 has another section
    t.type("1\r\r\r-3\r\r");        // both values 0 are refused
    t.type("2\r2\r4\r0\r0\r");      // without a gradient any member may join; 2 is loaded
    t.type("*\r");
    s.expect_end(load_input, t, 3);
    s.expect_case_files("TEMP", "input/thermal_TEMPLOAD.DAT", "input/thermal_TEMPPUNT.DAT");
    EXPECT_NE(t.transcript().find("*** END OF LOAD CASE : [TEMPERATURE] ***"), std::string::npos);
}

TEST(LoadInput, LoadingEveryMemberEndsTheCaseWithoutTheEndNotice) {
    Session s;
    VirtualTerminal t(s.project.config());
    t.type(mark({5}) + "1\r5\r\r" + "2\r2\r3\r4\r5\r6\r7\r8\r0\r0\r");
    s.expect_end(load_input, t, 0);
    s.expect_case_files("TEMP", "input/every_member_TEMPLOAD.DAT",
                        "input/every_member_TEMPPUNT.DAT");
    EXPECT_EQ(t.transcript().find("END OF LOAD CASE"), std::string::npos);
}

// Member 6 runs right to left: its rounded cosine -1 makes it inclined, and its horizontal
// projection is 0, so that part of the group can hold no loads at all.
TEST(LoadInput, PartWithoutProjectedLengthAcceptsOnlyNoLoads) {
    Session s;
    VirtualTerminal t(s.project.config());
    t.type(mark({3, 4}));
    t.type(members_only(false, true) + "6\r1\r0\r\r0\r*\r");
    t.type(members_only(true, true) + "6\r1\r\r50\r\r\r\r0\r");
    t.type("1\r0\r2\r0\r0\r*\r");
    s.expect_end(load_input, t, 3);
    s.expect_file("WINDLOAD.DAT", "input/flat_projection_WINDLOAD.DAT");
    s.expect_file("SISMLOAD.DAT", "input/flat_projection_SISMLOAD.DAT");
    s.expect_file("WINDPUNT.DAT", "input/flat_projection_PUNT.DAT");
    s.expect_file("SISMPUNT.DAT", "input/flat_projection_PUNT.DAT");
}

TEST(LoadInput, CaseQuestionsRefuseACaseWithoutAnyLoads) {
    Session s;
    VirtualTerminal t(s.project.config());
    t.type(mark({1}));
    t.type("\r\r");       // no joints and no members: refused
    t.type("\r1\r\r\r");  // member loads of neither kind: refused
    t.type("1\r\rN");     // vertical loads; then "N" to change the answers
    t.type("1\r0\rY");    // one joint, no members after all
    t.type("3\r1\r\r\rY");
    s.expect_end(load_input, t, 2);
    s.expect_case_files("DEAD", "input/refusals_DEADLOAD.DAT", "input/no_members_PUNT.DAT");
}

TEST(LoadInput, StopInTheMiddleOfACaseLeavesItsFilesAsTheyWere) {
    Session s;
    s.put("input/beam_DEADLOAD.DAT", "DEADLOAD.DAT");
    s.put("input/beam_DEADPUNT.DAT", "DEADPUNT.DAT");
    VirtualTerminal t(s.project.config());
    t.type(mark({1}) + members_only(true, false) + "8\r\r1\r5\r7\r0\r");
    ASSERT_TRUE(s.run_until_keys_end(load_input, t));
    s.expect_case_files("DEAD", "input/beam_DEADLOAD.DAT", "input/beam_DEADPUNT.DAT");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.project.root() / "B"),
                            std::filesystem::directory_iterator{}),
              3);  // the geometry and the two files: no scratch file left behind
}

TEST(LoadInput, NoCaseMarkedGoesStraightToTheMenu) {
    Session s;
    VirtualTerminal t(s.project.config());
    t.type(mark({}));
    EXPECT_EQ(s.run(load_input, t).next, "MENU");
    EXPECT_TRUE(t.shows("*** END OF SESSION ***"));
    EXPECT_EQ(t.at(8, 29, 22), "*** ACCESSING MENU ***");
    EXPECT_FALSE(s.project.exists("B/DEADLOAD.DAT"));
}

TEST(LoadInput, MissingOrDamagedGeometryIsReportedBeforeTheMenu) {
    struct Case {
        const char* contents;  // nullptr: no file
        const char* fault;
    };
    for (const Case& c : {Case{nullptr, "B:GEOMETRY.DAT: file not found"},
                          Case{"FRAME\nDATE\n 8  7  3 ", "B:GEOMETRY.DAT: file ends where"}}) {
        Session s;
        if (c.contents) {
            s.project.write("B/GEOMETRY.DAT", c.contents);
        } else {
            std::filesystem::remove(s.project.root() / "B/GEOMETRY.DAT");
        }
        VirtualTerminal t(s.project.config(), " ");
        EXPECT_EQ(s.run(load_input, t).next, "MENU");
        EXPECT_TRUE(t.shows("*** THE FRAME GEOMETRY CANNOT BE READ ***"));
        EXPECT_TRUE(t.shows(c.fault)) << t.screen();
    }
}

TEST(LoadInput, EmptyGeometryLeavesOnlyTheEndOfTheMemberLoads) {
    Session s;
    s.project.write("B/GEOMETRY.DAT", "");
    VirtualTerminal t(s.project.config());
    t.type(mark({5}) + "1\r*\r");
    s.expect_end(load_input, t, 1);
    EXPECT_EQ(s.drive("TEMPLOAD.DAT"), " 0  0  0 ");
}

}  // namespace
}  // namespace kaldex::loads::test
