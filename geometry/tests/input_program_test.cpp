/*
 * Plays scripted keystrokes through geometry_input and compares the files left on the data drive,
 * the screen texts and the number of bells with expected values. PortalKeys holds one valid
 * session, one string per screen; a test swaps single strings and joins them again, or cuts the
 * sequence short to look at an intermediate screen. The strings must keep the order of the
 * screens, because one Enter too many or too few shifts the answers that follow into other fields.
 * The refusal cases end in the same portal file as the plain session, so a change to the default
 * keys affects them as well.
 */
#include <gtest/gtest.h>

#include "geometry/geometry_input.h"
#include "session.h"
#include "testkit/screen_texts.h"

using namespace kaldex::geometry;

namespace kaldex {
namespace {

using test::Session;

// The portal frame of testdata/portal, typed screen by screen. Most joints and members are
// taken from the proposals with Enter.
struct PortalKeys {
    // Enter ends a typed field, while the Y/N question takes a single key without Enter. The
    // closing Y of a string therefore has no "\r" after it.
    std::string general = "PORTAL FRAME\rREFERENCE CASE\rY";
    // In order: members, joints, restrained joints, modulus, thermal coefficient. Four joints are
    // the most that three members allow (members + 1), so the portal sits exactly on that limit.
    std::string particular = "3\r4\r2\r250000\r1E-05\rY";
    // X then Y for each joint. Joint 1 takes the proposed origin; joint 2 keeps X 0 and types Y 4;
    // joint 3 types X 6 and keeps the proposed Y 4; joint 4 keeps X 6 and types Y 0. The result is
    // (0,0), (0,4), (6,4), (6,0).
    std::string joints =
        "\r\r"
        "\r4\r"
        "6\r\r"
        "\r0\r"
        "Y";
    // The joint number comes first, then the codes for X, Y and rotation. Both column feet, joints
    // 1 and 4, are held in all three directions.
    std::string restraints =
        "1\r1\r1\r1\r"
        "4\r1\r1\r1\r"
        "Y";
    // Rectangular sections are counted first, the others second. With a second count of 0 the
    // table of other sections is not shown, so the sections string has a single Y.
    std::string section_counts = "2\r0\rY";
    std::string sections =
        "30\r40\r"
        "30\r60\r"
        "Y";
    // The proposed ends run 1-2, 2-3, 3-4. The proposed type is 1 for the first member and then
    // the type of the member before, so member 2 types 2 for the beam and member 3 has to type 1
    // to return to the column section.
    std::string members =
        "\r\r\r"
        "\r\r2\r"
        "\r\r1\r"
        "Y";
    // Enter takes the proposed count 0, and no table of pinned members follows.
    std::string pinned = "\rY";

    // Joined in the order in which the screens appear. A test that changes one field gets a
    // complete session from here without repeating the other screens.
    std::string all() const {
        return general + particular + joints + restraints + section_counts + sections + members +
               pinned;
    }
};

const char* const kPortal = "geometry/testdata/portal/GEOMETRY.DAT";

// Only some files of two load cases exist beforehand. The checks below thus cover both effects of
// a new geometry: old contents are emptied and absent files are created empty.
TEST(GeometryInput, PortalWithTheProposalsGivesTheHandWorkedFileAndClearsTheDrive) {
    Session s;
    // What an earlier project left on the drive.
    s.folder.write("B/DEADLOAD.DAT", " 1  0  0  2  5  0  0 ");
    s.folder.write("B/SISMSOLU.DAT", "results");
    s.folder.write("B/BANDFACT.DAT", "band");
    s.folder.write("B/VECINDEX.DAT", "index");
    s.run(geometry_input, PortalKeys{}.all());
    // Asserted before any file is compared: a script that is too short leaves the program waiting
    // at a field, and the comparisons after it would say nothing about a finished session.
    ASSERT_FALSE(s.keys_ran_out);
    EXPECT_EQ(s.next, "KALDEXER");
    EXPECT_EQ(s.term->bells(), 0);
    EXPECT_EQ(s.file("GEOMETRY.DAT"), test::source_data(kPortal));
    // Six cases with four files each, 24 in all. Presence is asserted before the contents, so that
    // a missing file cannot be taken for an empty one.
    for (const char* code : {"DEAD", "LIVE", "WIND", "SISM", "TEMP", "EART"}) {
        for (const char* suffix : {"LOAD.DAT", "PUNT.DAT", "EMPO.DAT", "SOLU.DAT"}) {
            std::string name = std::string(code) + suffix;
            ASSERT_TRUE(s.has(name)) << name;
            EXPECT_EQ(s.file(name), "") << name;
        }
    }
    // The two files end differently: BANDFACT.DAT must be gone, whereas VECINDEX.DAT must exist
    // with length zero.
    EXPECT_FALSE(s.has("BANDFACT.DAT"));
    ASSERT_TRUE(s.has("VECINDEX.DAT"));
    EXPECT_EQ(s.file("VECINDEX.DAT"), "");
    expect_texts(*s.term,
                 {{6, 27, "*** END OF SESSION ***"}, {9, 23, "*** VERIFYING GEOMETRY DATA ***"}});
}

// Pins the order of the final steps. The geometry has to be written before the loads are
// discarded; in the reverse order a failed write would cost the user the loads as well as the new
// frame.
TEST(GeometryInput, AFailedGeometryWriteLeavesTheLoadFilesAlone) {
    Session s;
    // Writing a file below this path makes GEOMETRY.DAT a directory, so replacing it with a file
    // fails.
    s.folder.write("B/GEOMETRY.DAT/blocked", "");  // a folder where the file should go
    s.folder.write("B/DEADLOAD.DAT", " 1  0  0  2  5  0  0 ");
    s.folder.write("B/BANDFACT.DAT", "band");
    EXPECT_THROW(s.run(geometry_input, PortalKeys{}.all()), WriteError);
    EXPECT_EQ(s.file("DEADLOAD.DAT"), " 1  0  0  2  5  0  0 ");
    EXPECT_EQ(s.file("BANDFACT.DAT"), "band");
    // LIVELOAD.DAT did not exist before, and discarding would have created it empty. Its absence
    // shows that the discarding never began, not merely that DEADLOAD.DAT was spared.
    EXPECT_FALSE(s.has("LIVELOAD.DAT"));
}

TEST(GeometryInput, EveryScreenShowsItsTextsAndValuesAtTheirColumns) {
    const PortalKeys k;
    // Each prefix holds the keys that lead up to the named screen, including the Y that leaves the
    // one before. A check appends only the keys it needs on that screen.
    const std::string to_joints = k.general + k.particular;
    const std::string to_restraints = to_joints + k.joints;
    const std::string to_counts = to_restraints + k.restraints;
    const std::string to_members = to_counts + k.section_counts + k.sections;
    const std::string to_pinned = to_members + k.members;
    // Each entry gives the keys typed, the row, the column and the text expected there. The rule
    // stands two rows below the last row of a table and the question two rows below the rule: four
    // joints fill rows 9 to 12, so the rule is on row 14 and the question on row 16; three members
    // fill rows 8 to 10, giving 12 and 14.
    const std::vector<test::ScreenCheck> checks = {
        {"", 3, 12, "*** GEOMETRY DATA INPUT OF PLANE FRAMED STRUCTURES ***"},
        {"", 5, 11, "'KALDEX' Version 1.1"},
        {"", 8, 31, "GENERAL DATA"},
        {"", 12, 30, "NAME OF PROJECT"},
        {"", 14, 9, "|"},
        {"", 14, 70, "|"},
        {"", 16, 35, "DATE"},
        {"", 18, 26, "|"},
        {"", 18, 49, "|"},
        {"PORTAL FRAME\rREFERENCE CASE\r", 14, 10, "PORTAL FRAME"},
        {"PORTAL FRAME\rREFERENCE CASE\r", 18, 27, "REFERENCE CASE"},
        {"PORTAL FRAME\rREFERENCE CASE\r", 21, 29, "All Right (Y/N) : "},
        {k.general, 1, 1, std::string(77, '=') + " "},
        {k.general, 2, 12, "*** GEOMETRY DATA INPUT OF PLANE FRAMED STRUCTURES ***"},
        {k.general, 6, 31, "PARTICULAR DATA"},
        {k.general, 9, 1,
         "  #  MEMBERS    #  JOINTS    # RESTRIC. JOINTS     E [Kg/cm2]     THERMAL C."},
        {k.general, 10, 1, "  " + std::string(75, '~') + " "},
        {k.general, 11, 66, " 0 "},
        {k.general + "3\r4\r2\r250000\r1E-05\r", 11, 1,
         "      3            4                2              250000         1E-05 "},
        {k.general + "3\r4\r2\r250000\r1E-05\r", 14, 30, "All Right (Y/N) : "},
        {to_joints, 2, 22, "*** JOINT COORDINATES - 'KALDEX' ***"},
        {to_joints, 1, 11, std::string(58, '=')},
        {to_joints, 5, 34, "<ADDITION OK.>"},
        {to_joints, 7, 14, "JOINT #"},
        {to_joints, 7, 38, "X [mt]"},
        {to_joints, 7, 61, "Y [mt]"},
        {to_joints, 8, 11, "============"},
        {to_joints, 8, 36, "=========="},
        {to_joints, 8, 59, "=========="},
        {to_joints, 9, 15, " 1 "},
        {to_joints + "\r\r\r4\r6\r", 11, 60, " 4 "},    // proposed: Y of the joint before
        {to_joints + "\r\r\r4\r6\r\r", 12, 37, " 6 "},  // proposed: X of the joint before
        {to_joints + "\r\r\r4\r6\r\r\r", 12, 60, " 4 "},
        {to_joints + "\r\r\r4\r6\r\r\r0\r", 14, 11, std::string(58, '_')},
        {to_joints + "\r\r\r4\r6\r\r\r0\r", 16, 18, "All Right (Y/N) : "},
        {to_restraints, 2, 22, "*** RESTRICTED JOINTS - 'KALDEX' ***"},
        {to_restraints, 1, 11, std::string(60, '=')},
        {to_restraints, 5, 27, "[1] = FIXED  ,  [0] = FREE"},
        {to_restraints, 7, 11, "ORDER #        JOINT #      X Disp.      Y Disp.      Z Rot."},
        {to_restraints, 8, 11, "=======        =======      =======      =======      ======"},
        {to_restraints + "1\r1\r1\r1\r", 9, 12, " 1 "},
        {to_restraints + "1\r1\r1\r1\r", 9, 27, " 1 "},
        {to_restraints + "1\r1\r1\r1\r", 9, 40, " 1 "},
        {to_restraints + "1\r1\r1\r1\r", 9, 53, " 1 "},
        {to_restraints + "1\r1\r1\r1\r", 9, 66, " 1 "},
        {to_restraints + "1\r1\r1\r1\r4\r1\r1\r1\r", 12, 11, std::string(59, '_')},
        {to_restraints + "1\r1\r1\r1\r4\r1\r1\r1\r", 14, 19, "All Right (Y/N) : "},
        {to_counts, 2, 13, "*** GEOMETRY DATA INPUT OF PLANE FRAMED STRUCTURES ***"},
        {to_counts, 7, 6, "# Rectangular Type Sections"},
        {to_counts, 7, 48, "# Other Types of Sections"},
        {to_counts, 8, 6, std::string(27, '~')},
        {to_counts, 8, 48, std::string(25, '~')},
        {to_counts, 10, 1, std::string(78, '_')},
        {to_counts + "2\r0\r", 9, 18, " 2 "},
        {to_counts + "2\r0\r", 9, 59, " 0 "},
        {to_counts + "2\r0\r", 11, 32, "All Right (Y/N) : "},
        {to_counts + k.section_counts, 2, 19, "*** RECTANGULAR SECTIONS - 'KALDEX'  ***"},
        {to_counts + k.section_counts, 6, 11, "SECTION TYPE"},
        {to_counts + k.section_counts, 6, 37, "B [cm]"},
        {to_counts + k.section_counts, 6, 60, "H [cm]"},
        {to_counts + k.section_counts, 7, 35, "=========="},
        {to_counts + k.section_counts, 7, 59, "========"},
        {to_counts + k.section_counts + "30\r40\r", 8, 15, " 1 "},
        {to_counts + k.section_counts + "30\r40\r", 8, 37, " 30 "},
        {to_counts + k.section_counts + "30\r40\r", 8, 60, " 40 "},
        {to_counts + k.section_counts + "30\r40\r30\r60\r", 11, 11, std::string(56, '_')},
        {to_members, 2, 26, "*** MEMBERS -  'KALDEX' ***"},
        {to_members, 6, 9, "MEMBER  #"},
        {to_members, 6, 28, "END JJ"},
        {to_members, 6, 45, "END JK"},
        {to_members, 6, 60, "Section Type"},
        {to_members, 8, 11, " 1 "},
        {to_members, 8, 29, " 1 "},           // member 1 is proposed from joint 1
        {to_members + "\r", 8, 46, " 2 "},    // to joint 2
        {to_members + "\r\r", 8, 64, " 1 "},  // with type 1
        {to_members + "\r\r\r", 9, 29, " 2 "},
        {to_members + "\r\r\r\r", 9, 46, " 3 "},
        {to_members + "\r\r\r\r\r2\r\r\r", 10, 64, " 2 "},  // the type of the member before
        {to_members + "\r\r\r\r\r2\r\r\r1\r", 12, 9, std::string(63, '_')},
        {to_members + "\r\r\r\r\r2\r\r\r1\r", 14, 14, "All Right (Y/N) : "},
        {to_pinned, 2, 12, "*** GEOMETRY DATA INPUT OF PLANE FRAMED STRUCTURES ***"},
        {to_pinned, 7, 31, "# Pinned Members"},
        {to_pinned, 8, 31, std::string(16, '~')},
        {to_pinned, 9, 37, " 0 "},
        {to_pinned + "\r", 11, 30, "All Right (Y/N) : "},
    };
    test::expect_screens(geometry_input, checks);
}

// The replacement strings also fix where entry resumes after a refusal. A value that is wrong by
// itself is asked again in its own field; values that only clash with each other send the entry
// back to the first field of the row.
TEST(GeometryInput, RefusedValuesRingTheBellAndAreAskedAgain) {
    // Each replacement contains the bad entry followed by its valid retry, so the accepted values
    // are again those of the portal; the last number is the count of bells. For example, joint 5
    // as a member end is followed by one Enter for that end alone. A member from joint 1 to joint
    // 1 is followed by three Enters, because both ends and the type are asked again.
    const std::vector<test::RefusalCase<PortalKeys>> cases = {
        {"comma in the name", &PortalKeys::general,
         "PORTAL, FRAME\rPORTAL FRAME\rREFERENCE CASE\rY", 1},
        {"comma in the date", &PortalKeys::general, "PORTAL FRAME\r1,2\rREFERENCE CASE\rY", 1},
        {"one member", &PortalKeys::particular, "1\r3\r4\r2\r250000\r1E-05\rY", 1},
        {"two joints", &PortalKeys::particular, "3\r2\r4\r2\r250000\r1E-05\rY", 1},
        {"no restrained joint", &PortalKeys::particular, "3\r4\r0\r2\r250000\r1E-05\rY", 1},
        {"more joints than members + 1", &PortalKeys::particular,
         "3\r5\r2\r250000\r1E-05\r"
         "\r4\r\r\r\rY",
         1},
        {"more restrained joints than joints", &PortalKeys::particular,
         "3\r4\r5\r250000\r1E-05\r"
         "\r\r2\r\r\rY",
         1},
        {"no modulus", &PortalKeys::particular, "3\r4\r2\r\r250000\r1E-05\rY", 1},
        {"negative thermal coefficient", &PortalKeys::particular, "3\r4\r2\r250000\r-1\r1E-05\rY",
         1},
        {"restraint row without a joint", &PortalKeys::restraints,
         "\r1\r1\r1\r1\r"
         "4\r1\r1\r1\rY",
         1},
        {"restraint on a joint of another row", &PortalKeys::restraints,
         "1\r1\r1\r1\r"
         "1\r4\r1\r1\r1\rY",
         1},
        {"restraint on joint 5 of 4", &PortalKeys::restraints,
         "5\r1\r1\r1\r1\r"
         "4\r1\r1\r1\rY",
         1},
        {"restraint code 2", &PortalKeys::restraints,
         "1\r2\r1\r1\r1\r"
         "4\r1\r\r1\r1\rY",
         2},
        {"no section at all", &PortalKeys::section_counts,
         "0\r0\r"
         "2\r0\rY",
         1},
        {"more sections than members", &PortalKeys::section_counts, "4\r2\r0\rY", 1},
        {"zero width", &PortalKeys::sections,
         "\r30\r40\r"
         "30\r0\r60\rY",
         2},
        {"member from a joint to itself", &PortalKeys::members,
         "\r1\r"
         "\r\r\r"
         "\r\r2\r"
         "\r\r1\rY",
         1},
        {"member to joint 5 of 4", &PortalKeys::members,
         "\r5\r\r\r"
         "\r\r2\r"
         "\r\r1\rY",
         1},
        {"section type 3 of 2", &PortalKeys::members,
         "\r\r3\r\r"
         "\r\r2\r"
         "\r\r1\rY",
         1},
        {"more pinned members than members", &PortalKeys::pinned, "4\r\rY", 1},
    };
    // A new Session for each case keeps bells and files of one case out of the next.
    for (const auto& c : cases) {
        Session s;
        test::expect_refused(geometry_input, c, s, kPortal);
    }
}

// A leading plus adds to the coordinate of the joint before, not to the value that the field
// already holds. The correction part can tell the two apart, since there the field is no longer
// empty.
TEST(GeometryInput, IncrementsAddToTheJointBeforeAlsoInACorrection) {
    PortalKeys k;
    // First pass: Y of joint 2 is 0 + 4 and X of joint 3 is 0 + 6. The first correction makes X of
    // joint 3 equal to 0 + 7 = 7. The second gives 0 + 6 = 6 again; added to the stored 7 it would
    // be 13. After the unknown row number 9 only the number is asked again, without a new N.
    k.joints =
        "\r\r"
        "\r+4\r"
        "+6\r\r"
        "\r0\r"
        "N"
        "9\r"  // joint 9 is not on the page
        "3\r"
        "+7\r\r"  // X(2) + 7
        "N"
        "3\r"
        "+6\r+0\r"  // X(2) + 6, Y(2) + 0
        "Y";
    Session s;
    s.run(geometry_input, k.all());
    ASSERT_FALSE(s.keys_ran_out);
    EXPECT_EQ(s.term->bells(), 1);
    EXPECT_EQ(s.file("GEOMETRY.DAT"), test::source_data(kPortal));

    // Stops after the first correction, where the screen still shows it. Joint 4 had taken its X 6
    // from the proposal based on joint 3, and it must keep that 6 when joint 3 moves to 7.
    Session half;
    half.run(geometry_input, k.general + k.particular + "\r\r\r+4\r+6\r\r\r0\rN3\r+7\r\r");
    expect_texts(*half.term, {{11, 37, " 7 "},
                              {11, 60, " 4 "},
                              {12, 37, " 6 "},  // the rows below stay as they were
                              {16, 18, "All Right (Y/N) : "}});
}

// Types are numbered through both section tables, rectangles first. With one rectangle and one
// other section the latter becomes type 2, so the unchanged member keys now give the beam this
// section.
TEST(GeometryInput, OtherSectionsAndPinnedMembers) {
    PortalKeys k;
    k.section_counts = "1\r1\rY";
    // Two tables, each with its own confirmation. The second section has the values of a 30 x 60
    // cm rectangle in metres: inertia 0.3 x 0.6^3 / 12 = 0.0054 and area 0.3 x 0.6 = 0.18.
    k.sections =
        "30\r40\rY"
        "0.0054\r0.18\rY";
    // The count is confirmed on its own screen before the table opens. A row takes the member,
    // then the flag of end JJ and that of end JK; here member 2 is pinned at JJ and member 3 at
    // JK.
    k.pinned =
        "2\rY"
        "2\r1\r0\r"
        "2\r5\r3\r2\r0\r1\r"  // member 2 again, member 5 of 3, flag 2: refused
        "Y";
    Session s;
    s.run(geometry_input, k.all());
    ASSERT_FALSE(s.keys_ran_out);
    EXPECT_EQ(s.term->bells(), 3);
    EXPECT_EQ(s.file("GEOMETRY.DAT"),
              test::source_data("geometry/testdata/portal_pinned/GEOMETRY.DAT"));

    const std::string to_other =
        k.general + k.particular + k.joints + k.restraints + k.section_counts + "30\r40\rY";
    // The pinned table shows the ends of a member as soon as its number is accepted, looked up in
    // the member table: member 2 gives 2 / 3 and member 3 gives 3 / 4. The member keys must
    // therefore be part of this prefix.
    const std::string to_pins = to_other + "0.0054\r0.18\rY" + k.members + "2\rY";
    const std::vector<test::ScreenCheck> checks = {
        {to_other, 2, 23, "*** OTHER SECTIONS - 'KALDEX' ***"},
        {to_other, 6, 11, "SECTION TYPE            Inertia [mt4]           Area [mt2]"},
        {to_other, 7, 11, "============            =============           =========="},
        {to_other, 8, 15, " 2 "},
        {to_other + "0.0054\r0.18\r", 8, 37, " 0.0054 "},
        {to_pins, 2, 22, "*** PINNED MEMBERS - 'KALDEX' ***"},
        {to_pins, 5, 25, "[1] = PINNED  ,  [0] = FIXED"},
        {to_pins, 7, 1,
         "ORDER #       MEMBER #        JJ / JK            END JJ              END JK"},
        {to_pins, 8, 1,
         "=======       ========       =========          ========            ========"},
        {to_pins + "2\r", 9, 2, " 1 "},
        {to_pins + "2\r", 9, 29, " 2   / 3 "},
        {to_pins + "2\r1\r0\r2\r5\r3\r", 10, 29, " 3   / 4 "},
        {to_pins + "2\r1\r0\r2\r5\r3\r2\r0\r1\r", 10, 51, " 0 "},
        {to_pins + "2\r1\r0\r2\r5\r3\r2\r0\r1\r", 10, 71, " 1 "},
        {to_pins + "2\r1\r0\r2\r5\r3\r2\r0\r1\r", 12, 1, std::string(78, '_')},
    };
    test::expect_screens(geometry_input, checks);
}

// Nothing may reach the drive until the last question has been answered, so leaving at any of
// these points keeps the earlier project complete.
TEST(GeometryInput, AbandonKeyLeavesEveryFileAsItWas) {
    const PortalKeys k;
    struct Case {
        const char* where;
        std::string keys;
    };
    // The cases cover the kinds of input that can be pending: an untouched field, a half-typed
    // number (the single 2 of the modulus), a Y/N key, a table row and a row number. The last case
    // drops only the final Y, which leaves the program one key short of writing.
    const Case cases[] = {
        {"name field", ""},
        {"general Y/N key", "PORTAL FRAME\rREFERENCE CASE\r"},
        {"modulus field", k.general + "3\r4\r2\r2"},
        {"joint table", k.general + k.particular + "\r\r\r"},
        {"page confirmation", k.general + k.particular + "\r\r\r4\r6\r\r\r0\r"},
        {"correction prompt", k.general + k.particular + "\r\r\r4\r6\r\r\r0\rN"},
        {"pinned-member count", k.all().substr(0, k.all().size() - 1)},
    };
    for (const Case& c : cases) {
        Session s;
        s.folder.write("B/GEOMETRY.DAT", "OLD FRAME");
        s.folder.write("B/DEADLOAD.DAT", " 1  0  0  2  5  0  0 ");
        s.folder.write("B/BANDFACT.DAT", "band");
        test::expect_abandoned(geometry_input, c.keys, s, 29, c.where);
        EXPECT_EQ(s.file("GEOMETRY.DAT"), "OLD FRAME") << c.where;
        EXPECT_EQ(s.file("DEADLOAD.DAT"), " 1  0  0  2  5  0  0 ") << c.where;
        EXPECT_EQ(s.file("BANDFACT.DAT"), "band") << c.where;
        // LIVELOAD.DAT was not on the drive, and it would appear empty if the discarding had run.
        EXPECT_FALSE(s.has("LIVELOAD.DAT")) << c.where;
    }
}

// Twelve joints do not fit on one page of ten rows. The proposal has to carry its knowledge of the
// previous row over the page change.
TEST(GeometryInput, JointTableRunsOverPagesWithTheRowProposal) {
    // A 3 x 4 grid typed row by row: X = 0, 5, 10 and Y = 0, 3, 6, 9.
    const std::string keys =
        "GRID\rNOW\rY"
        "17\r12\r3\r1\r0\rY"
        "\r\r"
        "5\r\r"
        "10\r\r"
        "0\r3\r"
        "\r\r"
        "\r\r"
        "\r6\r"
        "\r\r"
        "\r\r"
        "\r9\r";
    // The keys end after the tenth joint, so the full first page is still on the screen with its
    // question open.
    Session page1;
    page1.run(geometry_input, keys);
    const char* page1_rows[][3] = {{" 1 ", " 0 ", " 0 "},  {" 2 ", " 5 ", " 0 "},
                                   {" 3 ", " 10 ", " 0 "}, {" 4 ", " 0 ", " 3 "},
                                   {" 5 ", " 5 ", " 3 "},  {" 6 ", " 10 ", " 3 "},
                                   {" 7 ", " 0 ", " 6 "},  {" 8 ", " 5 ", " 6 "},
                                   {" 9 ", " 10 ", " 6 "}, {" 10 ", " 0 ", " 9 "}};
    // Index 0 is screen row 9 and index 9 is row 18. With the rule on row 20 the question below
    // stands on row 22.
    for (int r = 0; r < 10; ++r) {
        EXPECT_AT(page1, 9 + r, 15, page1_rows[r][0]);
        EXPECT_AT(page1, 9 + r, 37, page1_rows[r][1]);
        EXPECT_AT(page1, 9 + r, 60, page1_rows[r][2]);
    }
    EXPECT_AT(page1, 22, 18, "All Right (Y/N) : ");

    // The Y accepts page one, and the last two joints are taken with Enter alone. Joint 11 opens
    // the new page with X 5 and Y 9, which follow from joints on the page before.
    Session page2;
    page2.run(geometry_input, keys +
                                  "Y"
                                  "\r\r"
                                  "\r\r");
    expect_texts(*page2.term, {{2, 22, "*** JOINT COORDINATES - 'KALDEX' ***"},
                               {9, 15, " 11 "},
                               {9, 37, " 5 "},
                               {9, 60, " 9 "},
                               {10, 37, " 10 "},
                               {14, 18, "All Right (Y/N) : "}});
}

// One rectangle and one other section are chosen so that the heads of both section tables are
// reached in a single run of keys.
TEST(GeometryInput, EnglishUnitsInTheHeads) {
    const PortalKeys k;
    const std::vector<test::ScreenCheck> checks = {
        {k.general, 9, 52, "E [lb/in2]"},
        {k.general + k.particular, 7, 38, "X [ft]"},
        {k.general + k.particular + k.joints + k.restraints + "1\r1\rY", 6, 37, "B [in]"},
        {k.general + k.particular + k.joints + k.restraints + "1\r1\rY30\r40\rY", 6, 35,
         "Inertia [ft4]           Area [ft2]"},
    };
    test::expect_screens(geometry_input, checks, 2);  // English units
}

}  // namespace
}  // namespace kaldex
