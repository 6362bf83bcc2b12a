/*
 * Checks that geometry text survives reading and writing unchanged, that derive works out the
 * computed values from the entered ones, and that bad input ends in a DataError naming the file.
 * Text goes through read_geometry into a Geometry, optionally through derive, and back out through
 * geometry_text or write_geometry. Entered and derived values share that one object, so a frame
 * built in memory needs derive, or values set by hand, before its derived fields mean anything.
 */
#include "common/geometry.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

const std::string kPortal = std::string(test::kPortal) + "B/GEOMETRY.DAT";

TEST(GeometryFile, ReadsAndRewritesThePortalByteForByte) {
    ProjectFolder p;
    p.copy_data(kPortal, "GEOMETRY.DAT");
    Config c = p.config();
    Geometry g = read_geometry(project_file(c, "GEOMETRY.DAT"));
    EXPECT_EQ(g.name, "PORTAL FRAME");
    EXPECT_EQ(g.date, "REFERENCE CASE");
    EXPECT_EQ(g.nm(), 3);
    EXPECT_EQ(g.nj(), 4);
    EXPECT_EQ(g.nrd, 6);
    EXPECT_EQ(g.nb, 6);
    EXPECT_EQ(g.nf(), 6);
    EXPECT_EQ(g.member(3).jj, 4);
    EXPECT_FLOAT_EQ(g.member(2).inertia, 0.0054f);
    EXPECT_FLOAT_EQ(g.joint(3).x, 6.0f);
    EXPECT_EQ(geometry_text(g), p.read("B/GEOMETRY.DAT"));
    // The derived values recomputed from the entered data agree with the stored ones.
    Geometry d = g;
    // Comparing text rather than floats makes this strict: a change in the order or precision of
    // the arithmetic in derive that alters one printed digit fails here.
    derive(d, c);
    EXPECT_EQ(geometry_text(d), p.read("B/GEOMETRY.DAT"));
}

// Fills in entered data only and leaves lengths, cosines, section values, nb and nrd to derive.
// Joint 3 belongs to no member and is held in two directions only. Members 2 and 3 meet at joint
// 5, so joint numbers along a member are far enough apart to make the bandwidth differ from the
// portal's.
Geometry small_frame() {
    Geometry g;
    g.name = "T";
    g.date = "D";
    g.e = 1;
    g.joints = {{0, 0}, {0, 3}, {4, 3}, {4, 0}, {8, 3}};
    g.members.resize(3);
    g.members[0].jj = 1, g.members[0].jk = 2;
    g.members[1].jj = 2, g.members[1].jk = 5;
    g.members[2].jj = 5, g.members[2].jk = 4;
    g.members[2].section = 2;
    g.rectangular = {{30, 50}};
    g.other = {{0.5f, 0.25f}};
    Restraint a, b, r;
    a.joint = 1, a.code[0] = 1, a.code[1] = 1, a.code[2] = 1;
    b.joint = 4, b.code[1] = 1;
    r.joint = 3, r.code[0] = 1, r.code[1] = 1;
    g.restraints = {a, b, r};
    g.pinned = {{2, 1, 0}};
    return g;
}

TEST(GeometryDerived, SectionsBandwidthRestraintsAndReleases) {
    ProjectFolder p;
    Geometry g = small_frame();
    derive(g, p.config());
    EXPECT_FLOAT_EQ(g.member(1).area, 0.15f);
    // The rectangular sides 30 and 50 are scaled by 1/100: 0.3 x 0.5 gives the area 0.15, and 0.3
    // x 0.5 cubed / 12 gives 0.003125.
    EXPECT_FLOAT_EQ(g.member(1).inertia, 0.003125f);
    // Section numbers run on from the rectangular list into the other list, so section 2 is the
    // first other entry, stored with the inertia before the area.
    EXPECT_FLOAT_EQ(g.member(3).inertia, 0.5f);
    EXPECT_FLOAT_EQ(g.member(3).area, 0.25f);
    // Member 2 joins joints 2 and 5, the widest gap, and three displacements per joint give 3 x (5
    // - 2 + 1) = 12.
    EXPECT_EQ(g.nb, 12);
    // Counts restrained directions, not restrained joints: 3 at joint 1, 1 at joint 4 and 2 at
    // joint 3.
    EXPECT_EQ(g.nrd, 6);
    EXPECT_EQ(g.member(2).release_j, 1);
    EXPECT_EQ(g.member(1).release_j, 0);
    EXPECT_FLOAT_EQ(g.member(2).length, 8.0f);
    // The cosines point from jj to jk. Member 3 runs from (8, 3) to (4, 0), so the differences -4
    // and -3 over a length of 5 are both negative.
    EXPECT_FLOAT_EQ(g.member(3).cos, -0.8f);
    EXPECT_FLOAT_EQ(g.member(3).sin, -0.6f);
}

// A length of zero would make the cosines a division by zero; length 1 with zero cosines keeps the
// later arithmetic finite.
TEST(GeometryDerived, CoincidentJointsGiveUnitLengthAndZeroCosines) {
    ProjectFolder p;
    Geometry g = small_frame();
    g.joints[1] = g.joints[0];
    derive(g, p.config());
    EXPECT_EQ(g.member(1).length, 1.0f);
    EXPECT_EQ(g.member(1).cos, 0.0f);
    EXPECT_EQ(g.member(1).sin, 0.0f);
}

TEST(GeometryFile, WithoutPinnedMembersEndsWithTheLastSection) {
    ProjectFolder p;
    Geometry g = small_frame();
    g.pinned.clear();
    derive(g, p.config());
    std::string t = geometry_text(g);
    // The tail is exactly 11 characters, so a pinned count or a line end written after the last
    // section would shift it and fail.
    EXPECT_EQ(t.substr(t.size() - 11), " 0.5  0.25 ");
    ProjectFile f = project_file(p.config(), "GEOMETRY.DAT");
    write_geometry(f, g);
    EXPECT_EQ(geometry_text(read_geometry(f)), t);
}

TEST(EquationNumbers, FreeFirstRestrainedAfter) {
    Geometry g = small_frame();
    g.restraints.resize(1);  // joint 1 fixed
    // Set by hand because derive is not called here, and the numbering needs the restraint count
    // to know where the free directions end.
    g.nrd = 3;
    std::vector<int> eq = equation_numbers(g);
    // Five joints have 15 directions. The 12 free ones, at joints 2 to 5, take 1 to 12 in joint
    // order, and the three at joint 1 take 13 to 15.
    const std::vector<int> expected = {13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(eq, expected);
}

TEST(GeometryFile, DamagedFilesAreRefusedWithTheFileAndTheFault) {
    ProjectFolder p;
    p.copy_data(kPortal, "GEOMETRY.DAT");
    const std::string good = p.read("B/GEOMETRY.DAT");
    struct Case {
        const char* what;
        std::string text;
        const char* fault;
    };
    std::string word = good;
    // Replaced by the same number of characters, so only this token is wrong and the rest of the
    // file keeps its place.
    word.replace(word.find("250000"), 6, "E-MOD!");
    std::string joint = good;
    joint.replace(joint.find(" 4  3  4 "), 9, " 9  3  4 ");  // member 3 ends at joint 9
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 30), "file ends"},
        {"word", word, "where a number is due"},
        {"too many members", "A\nB\n 801  4  2  6  6  1  0  1  0  0 ", "number of members 801"},
        {"missing joint", joint, "member end joint 9 outside 1 to 4"},
        {"no lines", "", "text line"},
        // Terminal controls in a damaged file are shown as escapes, never sent to the screen.
        {"terminal controls", "NAME\nDATE\n\033[2J\033]0;pwned\007 6 3 9 9\n",
         "\"\\x1b[2J\\x1b]0;pwned\\x07\" where a number is due"},
        {"long token", "A\nB\n 123456789012345678901234567890x ",
         "\"12345678901234567890...\" where a number is due"},
    };
    for (const Case& c : cases) {
        p.write("B/GEOMETRY.DAT", c.text);
        try {
            read_geometry(project_file(p.config(), "GEOMETRY.DAT"));
            ADD_FAILURE() << c.what;
        } catch (const DataError& e) {
            std::string m = e.what();
            // A search back from position 0 can match only at the start, so the file name must
            // open the message.
            EXPECT_EQ(m.rfind("B:GEOMETRY.DAT: ", 0), 0u) << m;
            EXPECT_NE(m.find(c.fault), std::string::npos) << c.what << ": " << m;
        }
    }
    std::filesystem::remove(p.root() / "B/GEOMETRY.DAT");
    EXPECT_THROW(read_geometry(project_file(p.config(), "GEOMETRY.DAT")), DataError);
}

// Values that read well can still derive a member no file can hold: the geometry is named,
// with the member, and nothing is written. (The first is a fuzzing find: two joints 7.8E19 apart
// square to more than a single can hold.)
TEST(GeometryFile, DerivedValuesThatCannotBeStoredNameTheGeometryAndTheMember) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"\n\n1 4 2 6 6 5 5 2 0 0 1 1 1 1 4 1 1 1 1 2 4 0 1 0 0 0 6 1 2 3 77777777777777776777 1 "
         "2 3 0 0 0 3 0 6",
         "B:GEOMETRY.DAT: member 1 is too long to store"},
        {"N\nD\n 1  2  1  3  6  250000  0  1  0  0  1  1  1  1  1  2  1  1  0  0  0  0  0  1 "
         " 0  0  1  0  3E38  3E38 ",
         "B:GEOMETRY.DAT: member 1: its section type 1 gives an area or a moment of inertia too "
         "large to store"},
    };
    for (const Case& k : cases) {
        ProjectFolder p;
        p.write("B/GEOMETRY.DAT", k.text);
        // Kept outside the try block: these texts must be readable, and the fault has to come from
        // derive.
        Geometry g = read_geometry(project_file(p.config(), "GEOMETRY.DAT"));
        try {
            derive(g, p.config());
            ADD_FAILURE() << k.text;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), k.fault);
        }
    }
}

TEST(GeometryFile, HeaderReadersStopEarly) {
    ProjectFolder p;
    // The text stops after the header, so a reader that went on to the members or joints would run
    // out of data. With 4 joints and 6 restrained directions, nf is 3 x 4 - 6 = 6.
    p.write("B/GEOMETRY.DAT", "N\nD\n 3  4  2  6  6  250000  1E-05  2  0  0  1  1 ");
    Geometry g = read_geometry(project_file(p.config(), "GEOMETRY.DAT"), GeometryExtent::header);
    EXPECT_EQ(g.nj(), 4);
    EXPECT_EQ(g.nf(), 6);
}

}  // namespace
}  // namespace kaldex
