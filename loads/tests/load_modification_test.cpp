#include "loads/load_modification.h"

#include <gtest/gtest.h>

#include "loads/tests/session.h"
#include "testkit/screen_texts.h"

namespace kaldex::loads::test {
namespace {

// The live-load case of the test frame as KALDEXLI writes it: joints 2 and 3 loaded, then the
// beam group [2, -8] (vertical loads), the rafters [4, 5] (a vertical-load and a
// horizontal-load record) and the columns [1, 3] (horizontal loads).
struct LiveCase : Session {
    LiveCase() {
        put("modification/LIVELOAD.DAT", "LIVELOAD.DAT");
        put("modification/LIVEPUNT.DAT", "LIVEPUNT.DAT");
    }
};

// The live case marked, its joint count and joint page confirmed: the member menu is next.
const std::string kToMenu = mark({2}) + "YY";

TEST(LoadModification, VerifyAllCarriesMemberChangesIntoTheSecondRecord) {
    LiveCase s;
    std::string keys = kToMenu + "1\r" + "0\r";
    keys += "3\r5\r0\r2\r-5\r0\r0\r";  // rafter 5 out, then back mirrored
    auto second = s.screen_after(load_modification, keys);
    expect_texts(*second, {{4, 1, " 6  LOADED MEMBERS"},
                           {4, 36, "GROUP # : 2 "},
                           {4, 60, "   HORIZONTAL LOADS"},
                           {6, 34, "   4   -5 "}});
    EXPECT_EQ(second->at(8, 1, 14), std::string(14, ' '));  // no "<ADDITION OK.>" here
    expect_texts(*second, {{10, 74, "P"},
                           {11, 70, "========="},
                           {12, 60, " 1.5 "},
                           {12, 70, " 80 "},
                           {23, 21, "CONTINUE=[0]     MODIFY LOAD=[1]  :"}});
    keys += "0\r" + std::string("2\r7\r0\r0\r");  // column 7 joins the columns
    keys += "*\r";                                // back at the menu after the commit
    VirtualTerminal t(s.project.config(), keys);
    s.expect_end(load_modification, t, 0);
    s.expect_case_files("LIVE", "modification/verified_LIVELOAD.DAT",
                        "modification/verified_LIVEPUNT.DAT");
}

TEST(LoadModification, EmptiedInclinedGroupDropsBothRecords) {
    LiveCase s;
    std::string keys = kToMenu + "1\r" + "0\r" + "3\r4\r5\r0\r0\r";
    auto next = s.screen_after(load_modification, keys);
    expect_texts(*next, {{4, 36, "GROUP # : 3 "},  // the columns follow at once
                         {6, 34, "   1    3 "}});
    VirtualTerminal t(s.project.config(), keys + "0\r" + "4\r");
    EXPECT_EQ(s.run(load_modification, t).next, "MENU");
    s.expect_case_files("LIVE", "modification/emptied_LIVELOAD.DAT",
                        "modification/emptied_LIVEPUNT.DAT");
    EXPECT_NE(t.transcript().find("*** END OF LOAD CASE : [  LIVE LOAD ] ***"), std::string::npos);
}

// Replacing every member of the first record keeps its second record with the group: the
// pair is recognised by the members the file holds, not by the changed ones.
TEST(LoadModification, ReplacedMembersKeepTheHorizontalRecordWithTheirGroup) {
    Session s;
    s.put("rafters/GEOMETRY.DAT", "GEOMETRY.DAT");
    s.put("rafters/LIVELOAD.DAT", "LIVELOAD.DAT");
    s.put("rafters/LIVEPUNT.DAT", "LIVEPUNT.DAT");
    VirtualTerminal t(s.project.config());
    t.type(mark({2}) + "Y" + "1\r");                        // no joint loads: the menu at once
    t.type("3\r1\r2\r0\r" + std::string("2\r-3\r3\r0\r"));  // a mirrored first is refused
    t.type("0\r0\r*\r");
    s.expect_end(load_modification, t, 1);
    s.expect_case_files("LIVE", "rafters/replaced_LIVELOAD.DAT", "rafters/replaced_LIVEPUNT.DAT");
}

TEST(LoadModification, LocatingAMemberEditsItsGroupOnlyAndPlusIsNoOffsetThere) {
    LiveCase s;
    VirtualTerminal t(s.project.config());
    t.type(kToMenu + "2\r" + "9\r7\r5\r");  // 9 is outside the frame, 7 is not loaded
    t.type("1\r\r1\r\r\r\r\r1\r40\r0\r");   // a point load added to the vertical record
    t.type("1\r\r2\r\r\r+1\r\r0\r");        // "+1" is position 1, not 1.5 + 1
    t.type("*\r");
    s.expect_end(load_modification, t, 2);
    s.expect_case_files("LIVE", "modification/located_LIVELOAD.DAT", "modification/LIVEPUNT.DAT");
}

TEST(LoadModification, NewMembersAreAppendedAfterTheStoredGroups) {
    LiveCase s;
    std::string keys = kToMenu + "3\r" + "2\r6\r";  // member 2 is loaded already
    auto first = s.screen_after(load_modification, keys);
    expect_texts(
        *first,
        {{8, 1, "<ADDITION OK.>"}, {4, 36, "GROUP # : 4 "}, {4, 60, "     VERTICAL LOADS"}});
    keys += "1\r\r70\r\r\r+4\r0\r";  // "+4" is an end 4 past the start here
    keys += "\r\r0\r";               // its horizontal projection is 0: no loads
    keys += "7\r\r1\r2\r10\r0\r";
    keys += "*\r3\r*\r";  // every member is loaded now: choice 3 is refused
    VirtualTerminal t(s.project.config(), keys);
    s.expect_end(load_modification, t, 2);
    s.expect_case_files("LIVE", "modification/new_members_LIVELOAD.DAT",
                        "modification/new_members_LIVEPUNT.DAT");
}

// Results worked out from loads that were changed are stale: the case's fixed-end actions and
// results are emptied with the new loads, and EQUIV.DAT goes; the other cases keep theirs. A
// visit that leaves the loads as they were keeps everything.
TEST(LoadModification, ChangedLoadsTakeTheirCaseResultsWithThem) {
    struct Case {
        const char* what;
        std::string keys;
        bool changed;
    };
    const Case cases[] = {{"a group emptied", kToMenu + "1\r0\r3\r4\r5\r0\r0\r0\r4\r", true},
                          {"nothing changed", kToMenu + "4\r", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveCase s;
        for (const char* name : {"DEADEMPO.DAT", "DEADSOLU.DAT", "LIVEEMPO.DAT", "LIVESOLU.DAT"})
            s.project.write(std::string("B/") + name, std::string("results of ") + name);
        s.project.write("EQUIV.DAT", "station loads");
        VirtualTerminal t(s.project.config(), c.keys);
        EXPECT_EQ(s.run(load_modification, t).next, "MENU");
        EXPECT_EQ(s.drive("LIVEEMPO.DAT"), c.changed ? "" : "results of LIVEEMPO.DAT");
        EXPECT_EQ(s.drive("LIVESOLU.DAT"), c.changed ? "" : "results of LIVESOLU.DAT");
        EXPECT_EQ(s.project.exists("EQUIV.DAT"), !c.changed);
        EXPECT_EQ(s.drive("DEADEMPO.DAT"), "results of DEADEMPO.DAT");
        EXPECT_EQ(s.drive("DEADSOLU.DAT"), "results of DEADSOLU.DAT");
    }
}

TEST(LoadModification, StopBeforeTheCommitLeavesTheCaseFilesUnchanged) {
    LiveCase s;
    auto t = s.screen_after(load_modification, kToMenu + "1\r" + "3\r2\r0\r");
    s.expect_case_files("LIVE", "modification/LIVELOAD.DAT", "modification/LIVEPUNT.DAT");
}

TEST(LoadModification, AddedJointEntriesAreFilledFromTheLastValues) {
    LiveCase s;
    std::string keys = mark({2}) + "N1\r4\r";  // fewer than the two stored joints: refused
    auto count = s.screen_after(load_modification, keys);
    expect_texts(*count, {{9, 30, "# Loaded Joints : 4 "},
                          {2, 17, "*** 'KALDEX' - LOAD CASE : [  LIVE LOAD ] ***"}});
    keys += "Y";
    auto page = s.screen_after(load_modification, keys);
    expect_texts(*page, {{8, 47, " 1000 "},            // the stored -1000 shown as entered
                         {10, 1, "   3            "},  // a new entry shows its number only
                         {11, 1, "   4            "}});
    EXPECT_EQ(page->cursor_row(), 10);  // waiting for the joint of order number 3
    keys += "2\r5\r7\r\r\r" + std::string("6\r\r3\r\r") + "Y*\r";
    VirtualTerminal t(s.project.config(), keys);
    s.expect_end(load_modification, t, 2);
    s.expect_file("LIVELOAD.DAT", "modification/joints_LIVELOAD.DAT");
}

TEST(LoadModification, TemperatureGroupsAreCommittedOneByOne) {
    Session s;
    s.put("modification/TEMPLOAD.DAT", "TEMPLOAD.DAT");
    s.put("modification/TEMPPUNT.DAT", "TEMPPUNT.DAT");
    std::string keys = mark({5}) + "3\r" + "8\r10\r\r0\r";
    auto menu = s.screen_after(load_modification, keys);
    EXPECT_TRUE(menu->shows("Which is your Selection :"));
    s.expect_file("TEMPLOAD.DAT", "modification/thermal_first_TEMPLOAD.DAT");
    VirtualTerminal t(s.project.config(), mark({5}) + "3\r3\r\r4\r0\r*\r");
    EXPECT_EQ(s.run(load_modification, t).next, "MENU");
    s.expect_case_files("TEMP", "modification/thermal_TEMPLOAD.DAT",
                        "modification/thermal_TEMPPUNT.DAT");
}

TEST(LoadModification, CaseWithoutLoadsIsReportedAndSkipped) {
    Session s;
    s.project.write("B/DEADLOAD.DAT", "");
    VirtualTerminal t(s.project.config(), mark({1}));
    EXPECT_EQ(s.run(load_modification, t).next, "MENU");
    EXPECT_NE(t.transcript().find("*** LOAD CASE : [  DEAD LOAD ] DOESN'T EXIST ***"),
              std::string::npos);
    EXPECT_EQ(s.drive("DEADLOAD.DAT"), "");
    EXPECT_FALSE(s.project.exists("B/DEADPUNT.DAT"));
}

TEST(LoadModification, DamagedCaseFilesAreReportedAndLeftAsTheyWere) {
    struct Case {
        const char* file;      // LIVELOAD.DAT or LIVEPUNT.DAT
        const char* contents;  // replaces that file of the live case
        const char* fault;     // part of the message shown
    };
    const Case cases[] = {
        {"LIVELOAD.DAT", " 2  1  1  2  0 -1000  0  3  0 -1000  0  1  1  0  2 -8  1  0  2400 ",
         "B:LIVELOAD.DAT: file ends where"},
        {"LIVELOAD.DAT", " 0  1  1  0  1  0  2  11  0 ", "number of distributed loads 11"},
        {"LIVELOAD.DAT", " 0  1  1  0  1  0  9  0  0 ", "member number 9"},
        {"LIVELOAD.DAT", " 1  1  1  8  0  5  0 ", "loaded joint number 8"},
        {"LIVEPUNT.DAT", " 2 \n 2  9 ", "B:LIVEPUNT.DAT: loaded member number 9"},
        // An emptied point file: the groups it lists are not taken as gone.
        {"LIVEPUNT.DAT", "", "B:LIVELOAD.DAT and B:LIVEPUNT.DAT disagree"},
    };
    for (const Case& c : cases) {
        LiveCase s;
        s.project.write(std::string("B/") + c.file, c.contents);
        VirtualTerminal t(s.project.config(), mark({2}) + " ");
        EXPECT_EQ(s.run(load_modification, t).next, "MENU");
        const std::string& shown = t.transcript();
        EXPECT_NE(shown.find("*** LOAD CASE : [  LIVE LOAD ] CANNOT BE READ ***"),
                  std::string::npos);
        EXPECT_NE(shown.find(c.fault), std::string::npos) << c.contents;
        EXPECT_EQ(s.drive(c.file), c.contents);
        EXPECT_FALSE(s.project.exists("B/LIVELOAD.BAK"));
    }
}

}  // namespace
}  // namespace kaldex::loads::test
