/*
 * Runs the modification of a stored frame with scripted keys and checks the geometry, the load
 * files and the results that depend on the frame. ExtendKeys grows the small L frame into the
 * extended one, with new joints and renumbering; KeepKeys accepts the extended frame screen by
 * screen. OldProject supplies a drive with loads and results and has checks for three outcomes:
 * all unchanged, loads kept, results dropped. A changed frame must lose its old results, new
 * joints must also renumber the joint loads, and a session that is abandoned or fails must leave
 * the drive as it was.
 */
#include <gtest/gtest.h>

#include "geometry/geometry_modification.h"
#include "session.h"
#include "testkit/screen_texts.h"

using namespace kaldex::geometry;

namespace kaldex {
namespace {

using test::Session;

// The two files belong together: the first is the starting point of ExtendKeys, the second its
// expected outcome and the starting point of KeepKeys. A change to one of them has to be carried
// into the other and into the keys.
const char* const kOld = "geometry/testdata/extended/OLDGEOMETRY.DAT";
const char* const kExtended = "geometry/testdata/extended/GEOMETRY.DAT";

// The L frame of testdata/extended grown into the portal-with-extension of its GEOMETRY.DAT.
struct ExtendKeys {
    // Y accepts the screen as stored. N opens its fields, where Enter keeps the stored value.
    std::string general = "Y";
    // Members go from 2 to 4, joints from 3 to 5 and restrained joints from 1 to 2; two Enters
    // keep the modulus and the thermal coefficient. Five joints are again the limit of members +
    // 1.
    std::string particular = "N4\r5\r2\r\r\rY";
    // Two joints were added, so two numbers are asked. With 2 and 3 taken, the old joints fill the
    // remaining numbers in their order: 1 stays 1, 2 becomes 4 and 3 becomes 5.
    std::string new_joints = "2\r3\rY";
    // Only the new joints are typed: joint 2 at (4,0) and joint 3 at (8,3). The stored rows are
    // shown under their new numbers.
    std::string joints = "4\r0\r8\r3\rY";
    std::string restraints = "2\r1\r1\r0\rY";
    // One rectangle is added and the other section stays. Its type moves from 2 to 3, because
    // rectangles are numbered first, and the stored members that use it have to follow.
    std::string section_counts = "N2\r1\rY";
    std::string rectangular = "30\r60\rY";
    // No section of this kind was added, so the table has no row to enter and only waits for its
    // confirmation.
    std::string other = "Y";
    // Members 3 and 4 in the new numbering: from 2 to 5 with the new rectangle, type 2, and from 5
    // to 3 with the other section, now type 3.
    std::string members =
        "2\r5\r2\r"
        "5\r3\r3\rY";
    // The stored count is 0, so N raises it to 1. The table then takes member 4, fixed at JJ and
    // pinned at JK.
    std::string pinned =
        "N1\rY"
        "4\r0\r1\rY";

    std::string all() const {
        return general + particular + new_joints + joints + restraints + section_counts +
               rectangular + other + members + pinned;
    }
};

// Accepts every screen of the extended frame as stored (no new joints).
struct KeepKeys {
    // There is no string for new joint numbers: that screen appears only when the joint count
    // grows.
    std::string general = "Y";
    std::string particular = "Y";
    std::string joints = "Y";
    std::string restraints = "Y";
    std::string section_counts = "Y";
    std::string rectangular = "Y";
    std::string other = "Y";
    std::string members = "Y";
    // One Y for the count and one for the table, which is shown because the extended frame has a
    // pinned member.
    std::string pinned = "YY";

    std::string all() const {
        return general + particular + joints + restraints + section_counts + rectangular + other +
               members + pinned;
    }
};

// Two joint loads, on joints 3 and 2, followed by a member group. The number 2 also occurs outside
// the joint entries, at the start and inside the group, so replacing numbers without following the
// layout would be caught.
const std::string kDeadLoads =
    " 2  1  0  3  100 -200  0  2  0  50  0  0  1  0  2  1  0 -1200 -1200  0  4 ";
// This file has no joint load, yet it contains a 2. It has to come through the renumbering with
// its text unchanged.
const std::string kTemperature = " 0  0  0  0  0  1  2  25  15 ";

struct OldProject : Session {
    // The load files appear in three states: filled, present but empty (LIVE) and absent (WIND).
    // Each must come out in the state it went in, as neither renumbering nor a kept frame may
    // create a load file.
    OldProject(const char* geometry = kOld) {
        folder.write("B/GEOMETRY.DAT", test::source_data(geometry));
        folder.write("B/DEADLOAD.DAT", kDeadLoads);
        folder.write("B/DEADPUNT.DAT", " 1 \n 2 ");
        folder.write("B/DEADEMPO.DAT", "fixed-end actions");
        folder.write("B/DEADSOLU.DAT", "results");
        folder.write("B/BANDFACT.DAT", "factor");
        folder.write("B/VECINDEX.DAT", "equations");
        folder.write("EQUIV.DAT", "station loads");
        folder.write("B/TEMPLOAD.DAT", kTemperature);
        folder.write("B/LIVELOAD.DAT", "");
    }
    // Loads and everything worked out from the frame stay as they were.
    void expect_loads_unchanged(const std::string& where) const {
        expect_loads_kept(where);
        EXPECT_EQ(file("DEADEMPO.DAT"), "fixed-end actions") << where;
        EXPECT_EQ(file("DEADSOLU.DAT"), "results") << where;
        EXPECT_EQ(file("BANDFACT.DAT"), "factor") << where;
        EXPECT_EQ(file("VECINDEX.DAT"), "equations") << where;
        // EQUIV.DAT lies outside the data drive folder B, hence the direct access through folder.
        EXPECT_EQ(folder.read("EQUIV.DAT"), "station loads") << where;
    }
    // A changed frame leaves no result, factor file or station load of the old one.
    void expect_results_dropped(const std::string& where) const {
        EXPECT_EQ(file("DEADEMPO.DAT"), "") << where;
        EXPECT_EQ(file("DEADSOLU.DAT"), "") << where;
        EXPECT_FALSE(has("BANDFACT.DAT")) << where;
        EXPECT_EQ(file("VECINDEX.DAT"), "") << where;
        EXPECT_FALSE(folder.exists("EQUIV.DAT")) << where;
        EXPECT_FALSE(has("LIVESOLU.DAT")) << where;  // none before, none made
    }
    // Kept apart from the results because a changed frame without new joints drops the results but
    // must not touch the loads.
    void expect_loads_kept(const std::string& where) const {
        EXPECT_EQ(file("DEADLOAD.DAT"), kDeadLoads) << where;
        EXPECT_EQ(file("DEADPUNT.DAT"), " 1 \n 2 ") << where;
        EXPECT_EQ(file("TEMPLOAD.DAT"), kTemperature) << where;
        EXPECT_EQ(file("LIVELOAD.DAT"), "") << where;
        EXPECT_FALSE(has("WINDLOAD.DAT")) << where;
        // LOAD.BAK is where a renumbered file waits before it replaces the load file. None may be
        // left behind.
        EXPECT_FALSE(has("DEADLOAD.BAK")) << where;
    }
};

TEST(GeometryModification, NewJointsRenumberTheFrameAndTheJointLoads) {
    OldProject s;
    s.run(geometry_modification, ExtendKeys{}.all());
    ASSERT_FALSE(s.keys_ran_out);
    EXPECT_EQ(s.next, "KALDEXER");
    EXPECT_EQ(s.term->bells(), 0);
    EXPECT_EQ(s.file("GEOMETRY.DAT"), test::source_data(kExtended));
    // Old joint 3 is joint 5 now, old joint 2 joint 4; the member group stays as it was.
    EXPECT_EQ(s.file("DEADLOAD.DAT"),
              " 2  1  0  5  100 -200  0  4  0  50  0  0  1  0  2  1  0 -1200 -1200  0  4 ");
    EXPECT_EQ(s.file("TEMPLOAD.DAT"), kTemperature);
    EXPECT_EQ(s.file("LIVELOAD.DAT"), "");
    EXPECT_FALSE(s.has("WINDLOAD.DAT"));
    // Covers a rewritten file, an empty one that needs no rewrite and one without joint loads.
    for (const char* code : {"DEAD", "LIVE", "TEMP"}) {
        EXPECT_FALSE(s.has(std::string(code) + "LOAD.BAK")) << code;
    }
    // The DEADPUNT.DAT contents do not follow the joints and stay, although the fixed-end and
    // result files of the same case are emptied below.
    EXPECT_EQ(s.file("DEADPUNT.DAT"), " 1 \n 2 ");
    s.expect_results_dropped("new joints");
    expect_texts(*s.term, {{6, 25, "*** REORDERING JOINTS ***"},
                           {9, 22, "*** VERIFYING GEOMETRY DATA ***"}});
}

// The checks follow the renumbering through the later screens: old joint 2 appears as joint 4 in
// the coordinates and as the far end of member 1.
TEST(GeometryModification, EveryScreenShowsTheStoredFrameAtItsColumns) {
    const ExtendKeys k;
    const std::string to_new = k.general + k.particular;
    const std::string to_joints = to_new + k.new_joints;
    const std::string to_restraints = to_joints + k.joints;
    const std::string to_counts = to_restraints + k.restraints;
    const std::string to_members = to_counts + k.section_counts + k.rectangular + k.other;
    const std::string to_pinned = to_members + k.members;
    // The first table row differs from screen to screen, but the spacing below is constant: five
    // joints on rows 9 to 13 put the rule on row 15 and the question on row 17, and four members
    // on rows 8 to 11 put the question on row 15.
    const std::vector<test::ScreenCheck> checks = {
        {"", 2, 9, "*** GEOMETRY DATA MODIFICATION OF PLANE FRAMED STRUCTURES ***"},
        {"", 4, 11, "'KALDEX' Version 1.1"},
        {"", 13, 9, "|L FRAME"},
        {"", 17, 26, "|1 JAN"},
        {"", 20, 29, "All Right (Y/N) : "},
        {"N", 13, 10, "L FRAME"},  // the stored name is the default
        {"Y", 9, 1, "  # MEMBERS     # JOINTS    # RESTRIC. JOINTS      E [Kg/cm2]     THERMAL C."},
        {"Y", 10, 1, std::string(78, '~')},
        {"Y", 11, 1, "      2            3                1              250000         1E-05 "},
        {"Y", 13, 29, "All Right (Y/N) : "},
        {to_new, 2, 24, "*** NEW JOINTS - 'KALDEX' ***"},
        {to_new, 5, 20, "Enter the Number(s) you wish to Assign"},
        {to_new, 6, 29, "to the New Joint(s)"},
        {to_new, 8, 19, "ORDER #"},
        {to_new, 8, 52, "JOINT #"},
        {to_new, 9, 52, "======="},
        {to_new + "2\r", 10, 20, " 1    " + std::string(26, '_') + "  2 "},
        {to_new + "2\r3\r", 15, 19, "All Right (Y/N) : "},
        {to_joints, 2, 22, "*** JOINT COORDINATES - 'KALDEX' ***"},
        {to_joints, 7, 14, "JOINT #"},
        {to_joints, 8, 12, std::string(11, '=')},
        {to_joints, 9, 37, " 0 "},
        {to_joints, 10, 15, " 2 " + std::string(40, ' ')},  // new: only the number
        {to_joints, 12, 15, " 4 "},
        {to_joints, 12, 37, " 0 "},
        {to_joints, 12, 60, " 3 "},
        {to_joints, 13, 37, " 4 "},
        {to_joints, 15, 1, std::string(78, '_')},
        {to_joints + "4\r0\r8\r3\r", 10, 37, " 4 "},
        {to_joints + "4\r0\r8\r3\r", 11, 60, " 3 "},
        {to_joints + "4\r0\r8\r3\r", 17, 18, "All Right (Y/N) : "},
        {to_restraints, 2, 22, "*** RESTRICTED JOINTS - 'KALDEX' ***"},
        {to_restraints, 5, 26, "[1] = FIXED  ,  [0] = FREE"},
        {to_restraints, 7, 11, "ORDER #       JOINT #       X Disp.      Y Disp.      Z Rot."},
        {to_restraints, 8, 13, " 1 "},
        {to_restraints, 8, 27, " 1 "},
        {to_restraints, 8, 66, " 1 "},
        {to_restraints, 9, 13, " 2 "},
        {to_restraints + "2\r1\r1\r0\r", 9, 66, " 0 "},
        {to_restraints + "2\r1\r1\r0\r", 13, 19, "All Right (Y/N) : "},
        {to_counts, 7, 7, "# Rectangular Type Sections"},
        {to_counts, 7, 48, "# Other Types of Sections"},
        {to_counts, 9, 18, " 1 "},
        {to_counts, 9, 59, " 1 "},
        {to_counts, 12, 32, "All Right (Y/N) : "},
        {to_counts + k.section_counts, 2, 20, "*** RECTANGULAR SECTIONS - 'KALDEX' ***"},
        {to_counts + k.section_counts, 7, 11, std::string(12, '=')},
        {to_counts + k.section_counts, 8, 37, " 30 "},
        {to_counts + k.section_counts, 8, 60, " 50 "},
        {to_counts + k.section_counts, 9, 15, " 2 "},
        {to_counts + k.section_counts + k.rectangular, 2, 23, "*** OTHER SECTIONS - 'KALDEX' ***"},
        {to_counts + k.section_counts + k.rectangular, 8, 15, " 3 "},  // the old type 2
        {to_counts + k.section_counts + k.rectangular, 8, 37, " 0.002 "},
        {to_members, 2, 27, "*** MEMBERS - 'KALDEX' ***"},
        {to_members, 6, 11, "MEMBER #"},
        {to_members, 7, 11, "=========      ==========       ==========       ============"},
        {to_members, 8, 13, " 1 "},
        {to_members, 8, 29, " 1 "},
        {to_members, 8, 46, " 4 "},  // renumbered
        {to_members, 9, 64, " 3 "},  // type moved past the new rectangle
        {to_members + "2\r5\r2\r5\r3\r3\r", 15, 14, "All Right (Y/N) : "},
        {to_pinned, 7, 31, "# Pinned Members"},
        {to_pinned, 9, 37, " 0 "},
        {to_pinned, 12, 30, "All Right (Y/N) : "},
        {to_pinned + "N1\rY", 2, 24, "*** PINNED MEMBERS - 'KALDEX' ***"},
        {to_pinned + "N1\rY", 5, 26, "[1] = PINNED  ,  [0] = FIXED"},
        {to_pinned + "N1\rY", 8, 1,
         "=======       =========      =========        ============        ============"},
        {to_pinned + "N1\rY4\r", 9, 29, " 5   / 3 "},
    };
    // The template argument makes the checks start from the stored L frame instead of an empty
    // drive.
    test::expect_screens<OldProject>(geometry_modification, checks);
}

TEST(GeometryModification, WithoutNewJointsTheLoadFilesStayAsTheyWere) {
    KeepKeys k;
    // Changes the modulus alone. That is enough to make the results out of date, while the loads
    // remain valid.
    k.particular = "N\r\r\r300000\r\rY";
    OldProject s(kExtended);
    s.run(geometry_modification, k.all());
    ASSERT_FALSE(s.keys_ran_out);
    EXPECT_EQ(s.next, "KALDEXER");
    std::string expected = test::source_data(kExtended);
    // Old and new text are both 8 characters long, so nothing after them shifts. If the modulus
    // were not in the file as expected, replace would throw instead of letting the test pass.
    expected.replace(expected.find(" 250000 "), 8, " 300000 ");
    EXPECT_EQ(s.file("GEOMETRY.DAT"), expected);
    s.expect_loads_kept("no new joints");
    s.expect_results_dropped("no new joints");
    // Without new joints the closing text differs from the renumbering session, which announces
    // the reordering at this place.
    expect_texts(*s.term,
                 {{6, 26, "*** END OF SESSION ***"}, {10, 22, "*** VERIFYING GEOMETRY DATA ***"}});
    // The stored pinned member is shown with its ends.
    Session shown;
    shown.folder.write("B/GEOMETRY.DAT", test::source_data(kExtended));
    // KeepKeys has ten keys. Taking nine leaves out the confirmation of the pinned table, which
    // therefore stays on the screen.
    shown.run(geometry_modification, KeepKeys{}.all().substr(0, 9));
    expect_texts(
        *shown.term,
        {{9, 2, " 1 "}, {9, 17, " 4 "}, {9, 29, " 5   / 3 "}, {9, 51, " 0 "}, {9, 71, " 1 "}});
}

TEST(GeometryModification, CountsMayOnlyGrowAndStoredRowsMayBeCorrected) {
    // The extended frame has 4 members, 5 joints, 2 restrained joints, 2 rectangles, 1 other
    // section and 1 pinned member, so each smaller count is one below the stored value. Enter
    // after the refusal brings the stored value back. Six joints are refused only after the whole
    // row, as the limit depends on the member count, and the row is then asked again.
    const std::vector<test::RefusalCase<KeepKeys>> cases = {
        {"fewer members", &KeepKeys::particular, "N3\r\r\r\r\r\rY", 1},
        {"fewer joints", &KeepKeys::particular, "N\r4\r\r\r\r\rY", 1},
        {"fewer restrained joints", &KeepKeys::particular, "N\r\r1\r\r\r\rY", 1},
        {"more joints than members + 1", &KeepKeys::particular,
         "N\r6\r\r\r\r"
         "\r5\r\r\r\rY",
         1},
        {"no modulus", &KeepKeys::particular, "N\r\r\r0\r\r\rY", 1},
        {"fewer rectangles", &KeepKeys::section_counts, "N1\r\r\rY", 1},
        {"fewer other sections", &KeepKeys::section_counts, "N\r0\r\rY", 1},
        {"fewer pinned members", &KeepKeys::pinned, "N0\r\rYY", 1},
        {"restraint row corrected to a joint of another row", &KeepKeys::restraints,
         "N2\r1\r\r\r\r\rY", 1},
        {"member corrected to run from a joint to itself, then back", &KeepKeys::members,
         "N3\r5\r\r"
         "2\r\r\rY",
         1},
        {"single pinned row corrected with its stored values", &KeepKeys::pinned, "YN\r\r\r\rY", 0},
        {"joint correction over the limit", &KeepKeys::joints, "N3\r1000001\r\r\rY", 1},
    };
    for (const auto& c : cases) {
        OldProject s(kExtended);
        test::expect_refused(geometry_modification, c, s, kExtended);
        // Every case ends with the frame as it was stored. Results, BANDFACT.DAT and EQUIV.DAT
        // must then survive as well: they are dropped for a changed frame, not for every completed
        // session.
        s.expect_loads_unchanged(c.what);
    }
}

TEST(GeometryModification, NewRowsMustBeTypedAndAreCheckedLikeNewFrames) {
    // New rows have no stored value to fall back on, so an empty field rings the bell, and the new
    // joint without coordinates costs two. In the empty row number case the numbers go from 2, 4
    // to 3, 4, back to 2, 4 and then to 2, 3. In the case after it row 1 is given its own number 2
    // again, which does not count as a duplicate.
    const std::vector<test::RefusalCase<ExtendKeys>> cases = {
        {"new joint number twice", &ExtendKeys::new_joints, "2\r2\r3\rY", 1},
        {"new joint number 6 of 5", &ExtendKeys::new_joints, "6\r0\r2\r3\rY", 2},
        {"new joint number left empty", &ExtendKeys::new_joints, "\r2\r3\rY", 1},
        // An empty row number re-opens the row last corrected (here row 1).
        {"empty row number", &ExtendKeys::new_joints,
         "2\r4\r"
         "N1\r3\r"
         "N\r2\r"
         "N2\r3\r"
         "Y",
         0},
        {"row number off the page", &ExtendKeys::new_joints,
         "2\r3\r"
         "N3\r1\r2\r"
         "Y",
         1},
        {"new joint without coordinates", &ExtendKeys::joints, "\r4\r\r0\r8\r3\rY", 2},
        {"coordinate over a million", &ExtendKeys::joints, "1000001\r4\r0\r8\r3\rY", 1},
        {"restraint on a joint held by an old row", &ExtendKeys::restraints, "1\r2\r1\r1\r0\rY", 1},
        {"restraint code 2", &ExtendKeys::restraints, "2\r2\r1\r1\r0\rY", 1},
        {"zero height", &ExtendKeys::rectangular, "30\r0\r60\rY", 1},
        {"member from a joint to itself", &ExtendKeys::members,
         "2\r2\r"
         "2\r5\r2\r"
         "5\r3\r3\rY",
         1},
        {"section type 4 of 3", &ExtendKeys::members,
         "2\r5\r4\r2\r"
         "5\r3\r3\rY",
         1},
        {"pinned member 5 of 4", &ExtendKeys::pinned,
         "N1\rY"
         "5\r4\r0\r1\rY",
         1},
    };
    for (const auto& c : cases) {
        OldProject s;
        // The refused entries leave no trace: the outcome is the same extended frame as in the
        // session without errors.
        test::expect_refused(geometry_modification, c, s, kExtended);
    }
}

TEST(GeometryModification, NegativeCoordinatesAreAccepted) {
    KeepKeys k;
    // Opens row 1, types X and keeps Y with Enter.
    k.joints = "N1\r-5\r\rY";
    OldProject s(kExtended);
    s.run(geometry_modification, k.all());
    ASSERT_FALSE(s.keys_ran_out);
    EXPECT_EQ(s.term->bells(), 0);
    // Joint 1 at (-5,0) followed by the untouched joints 2 at (4,0) and 3 at (8,3). The minus sign
    // takes the place of the blank that precedes a positive number.
    EXPECT_NE(s.file("GEOMETRY.DAT").find(" 3 -5  0  4  0  8  3 "), std::string::npos)
        << s.file("GEOMETRY.DAT");
}

TEST(GeometryModification, AbandonKeyLeavesTheGeometryAndTheLoadsAsTheyWere) {
    const ExtendKeys k;
    const std::string all = k.all();
    struct Case {
        const char* where;
        std::string keys;
    };
    // The later cases stop after the joints have already been renumbered for display. That work
    // must exist in memory only, so the files still have to show the old numbers. The particular
    // row stops with a joint count typed but not entered.
    const Case cases[] = {
        {"general Y/N key", ""},
        {"name field", "N"},
        {"particular row", "YN4\r5"},
        {"new joint numbers", k.general + k.particular + "2\r"},
        {"coordinates of a new joint", k.general + k.particular + k.new_joints + "4\r"},
        {"section counts", k.general + k.particular + k.new_joints + k.joints + k.restraints},
        {"last confirmation", all.substr(0, all.size() - 1)},
    };
    for (const Case& c : cases) {
        OldProject s;
        test::expect_abandoned(geometry_modification, c.keys, s, 26, c.where);
        EXPECT_EQ(s.file("GEOMETRY.DAT"), test::source_data(kOld)) << c.where;
        s.expect_loads_unchanged(c.where);
    }
}

TEST(GeometryModification, MissingOrDamagedFilesChangeNothing) {
    // The empty string stands for no file at all, and the other text breaks off after the first
    // three counts.
    for (const char* geometry : {"", "L FRAME\n1 JAN\n 2  3  1 "}) {
        Session s;
        if (*geometry) s.folder.write("B/GEOMETRY.DAT", geometry);
        // The single key ends the pause that follows the message; no other input is asked before
        // the return to the menu.
        s.run(geometry_modification, "*");
        ASSERT_FALSE(s.keys_ran_out) << geometry;
        EXPECT_EQ(s.next, "MENU");
        // A missing file must stay missing: the failed start may not create an empty geometry.
        EXPECT_EQ(s.has("GEOMETRY.DAT"), *geometry != 0);
        if (*geometry) {
            EXPECT_EQ(s.file("GEOMETRY.DAT"), geometry);
        }
        EXPECT_AT(s, 6, 26, "*** ACCESSING MENU ***");
    }
    // Without a key the program remains at the pause. The message has to be checked here because
    // the star erases the screen.
    Session shown;
    shown.run(geometry_modification, "");
    EXPECT_AT(shown, 2, 9, "*** GEOMETRY DATA MODIFICATION OF PLANE FRAMED STRUCTURES ***");
    EXPECT_TRUE(shown.term->shows("B:GEOMETRY.DAT: file not found"));
    EXPECT_TRUE(shown.term->shows("Press the <*> Key To Continue : "));

    // A damaged load file stops the renumbering before any file is written.
    OldProject s;
    // The load names joint 7, but the old frame has only three joints.
    s.folder.write("B/SISMLOAD.DAT", " 1  0  0  7  100  0  0 ");
    // The keys complete the session, so the error arises at the final step, when the load files
    // are read against the old frame. The valid dead loads are part of the same rewrite and must
    // not be replaced either, or loads and geometry would disagree about the joint numbers.
    EXPECT_THROW(s.run(geometry_modification, ExtendKeys{}.all()), DataError);
    EXPECT_EQ(s.file("GEOMETRY.DAT"), test::source_data(kOld));
    s.expect_loads_unchanged("damaged seismic loads");
}

}  // namespace
}  // namespace kaldex
