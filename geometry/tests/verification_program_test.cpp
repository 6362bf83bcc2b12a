/*
 * Runs the verification program on frames written to a project folder and reads its report off the
 * virtual terminal. Verification writes the frame and sets the error record to a value the program
 * does not use, so each run must leave its own 0 or 1 there. A sound frame goes straight to the
 * menu, while one with faults waits for the <*> key. A session whose keys run out is left at that
 * pause, and calling run again starts the program from the beginning on the same folder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/config.h"
#include "common/files.h"
#include "frame_fixture.h"
#include "geometry/geometry_verification.h"
#include "session.h"

using namespace kaldex::geometry;

namespace kaldex {
namespace {

using test::fixed;
using test::frame;
using test::Session;

// These are the texts as the program prints them, spelling included. The ten blanks in front of
// them on the screen are added where they are compared.
const char* const kJointsOk = "Check of Superimposed Joints -----------------------> OK.";
const char* const kReachedOk = "Check of ALL Joints Recieving Member(s) ------------> OK.";
const char* const kReleasesOk = "Check of Superfluous Release(s) --------------------> OK.";
const char* const kMembersOk = "Check of Superimposed Members ----------------------> OK.";

Geometry portal() {
    return frame(
        {{{0, 0}, {0, 4}, {6, 4}, {6, 0}}, {{1, 2}, {2, 3}, {3, 4}}, {fixed(1), fixed(4)}});
}

// A straight chain of joints 1..n, one member between neighbours, and a last member 1 to n.
Geometry chain(int n) {
    Geometry g = frame({{}, {}, {fixed(1)}});
    for (int j = 1; j <= n; ++j) g.joints.push_back({static_cast<float>(j), 0});
    for (int j = 1; j <= n; ++j) {
        Member m;
        // The last pass closes the chain with member n from joint 1 to n, a difference of n - 1.
        // So chain(34) gives 33, which is too wide, and chain(33) gives 32, which is not.
        m.jj = j == n ? 1 : j;
        m.jk = j == n ? n : j + 1;
        g.members.push_back(m);
    }
    return g;
}

struct Verification : Session {
    explicit Verification(Geometry g) {
        // The derived values must be filled in before the frame is written, as the program reads
        // the frame back from the file.
        derive(g, folder.config());
        write_geometry(project_file(folder.config(), "GEOMETRY.DAT"), g);
        // The 7 is neither of the two results, so a run that forgot to set the record could not
        // pass for either.
        folder.set_record(record::kGeometryErrors, small_int_record(7));
    }
    int error_flag() const {
        // Read again from the folder each time, to see what the program stored.
        return ConfigFile::load(folder.root()).small_int(record::kGeometryErrors);
    }
    std::string row(int r) const {
        std::string line = term->row(r);
        // Trailing blanks are cut. On a blank row nothing is found, npos + 1 wraps to 0 and the
        // whole line is erased, which gives an empty string.
        return line.erase(line.find_last_not_of(' ') + 1);
    }
};

TEST(GeometryVerification, EachCheckReportsItsFaultsInItsOwnWords) {
    struct Case {
        const char* what;
        Geometry g;
        std::vector<std::string> lines;  // from row 9 on
    };
    Geometry twin_joints = portal();
    twin_joints.joints.push_back({0, 4.0004f});  // joint 5, at joint 2 to three decimals
    twin_joints.joints.push_back({0, 4.0004f});  // joint 6 as well
    // Each added joint gets a member from joint 1, or it would also be reported as having none.
    // The members end at different joint numbers, so they do not count as having the same ends.
    for (int j : {5, 6}) {
        twin_joints.members.push_back({});
        twin_joints.members.back().jj = 1;
        twin_joints.members.back().jk = j;
    }
    Geometry loose = portal();
    loose.joints.push_back({9, 9});         // joint 5: no member
    // The second end of member 1 and the first end of member 2 both meet at joint 2, and no
    // restraint holds its rotation.
    loose.pinned = {{1, 0, 1}, {2, 1, 0}};  // joint 2 holds nothing
    Geometry twin_members = portal();
    twin_members.members.push_back({});
    // Runs from 3 to 2, the reverse of member 2, and must still be found as its double.
    twin_members.members.back().jj = 3;
    twin_members.members.back().jk = 2;
    Geometry wide = chain(34);
    const Case cases[] = {
        {"sound portal", portal(), {kJointsOk, kReachedOk, kReleasesOk, kMembersOk}},
        {"joints at one place",
         twin_joints,
         {"ERROR --> Joints ( 2 / 5 / 6 ) have de Same Coordinates.", kReachedOk, kReleasesOk,
          kMembersOk}},
        {"lonely joint and superfluous releases",
         loose,
         {kJointsOk, "ERROR --> Joint ( 5 ) Recieves |NO| Member.",
          "ERROR --> Joint ( 2 ) Recieves Member with Superfluous Release.", kMembersOk}},
        {"member entered twice",
         twin_members,
         {kJointsOk, kReachedOk, kReleasesOk, "ERROR --> Members ( 2 / 4 ) have the Same Ends."}},
        {"member 34 from joint 1 to 34",
         wide,
         {"ERROR --> The Difference between the ENDS of Member  34  is  33", kJointsOk, kReachedOk,
          kReleasesOk, kMembersOk}},
        {"member 33 from joint 1 to 33",
         chain(33),
         {kJointsOk, kReachedOk, kReleasesOk, kMembersOk}},
    };
    for (const Case& c : cases) {
        Verification s(c.g);
        s.run(geometry_verification, "");  // stops at the pause, if any
        EXPECT_EQ(s.row(3),
                  "         *** GEOMETRY DATA VERIFICATION OF PLANE FRAMED STRUCTURES ***");
        EXPECT_EQ(s.row(2), std::string(79, '='));
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            std::string expected = c.lines[k];
            // Lines that report OK are indented by ten columns, while error lines start at the
            // first.
            if (expected.rfind("ERROR", 0) != 0) expected = std::string(10, ' ') + expected;
            EXPECT_EQ(s.row(9 + static_cast<int>(k)), expected) << c.what;
        }
        bool errors = std::any_of(c.lines.begin(), c.lines.end(),
                                  [](const std::string& l) { return l.rfind("ERROR", 0) == 0; });
        // Errors end with the pause; a clean frame goes straight on to the menu.
        EXPECT_EQ(s.keys_ran_out, errors) << c.what;
        if (errors) {
            // The report fills rows 9 to 8 + n for n lines, and one row is left blank before the
            // pause on row 10 + n.
            EXPECT_EQ(s.row(10 + static_cast<int>(c.lines.size())),
                      "          Press the <*> Key To Continue :")
                << c.what;
            // The x must be passed over at the pause, and the * then ends the program.
            s.run(geometry_verification, "x*");
        }
        ASSERT_FALSE(s.keys_ran_out) << c.what;
        EXPECT_EQ(s.next, "MENU") << c.what;
        EXPECT_EQ(s.error_flag(), errors ? 1 : 0) << c.what;
        EXPECT_TRUE(s.term->shows(std::string(27, ' ') + "*** ACCESSING MENU ***")) << c.what;
    }
}

TEST(GeometryVerification, PausesAfterTenErrorGroupsAndOnceMoreAtTheEnd) {
    struct Case {
        int lonely_joints;
        std::size_t stars;  // pauses
    };
    for (Case c : {Case{10, 1}, Case{11, 2}}) {
        Geometry g = portal();
        // The joints are one unit apart in x, so none fall together and each gives an error group
        // of its own. They are numbered from 5: ten of them end at 14 and eleven at 15.
        for (int k = 0; k < c.lonely_joints; ++k) g.joints.push_back({10.0f + k, 10});
        Verification s(g);
        s.run(geometry_verification, "");
        // The first pause: after ten groups, or at the end.
        ASSERT_TRUE(s.keys_ran_out);
        EXPECT_EQ(s.row(9), std::string(10, ' ') + kJointsOk);
        EXPECT_EQ(s.row(10), "ERROR --> Joint ( 5 ) Recieves |NO| Member.");
        EXPECT_EQ(s.row(19), "ERROR --> Joint ( 14 ) Recieves |NO| Member.");
        // With ten groups the errors end on row 19, two OK lines follow on rows 20 and 21, and the
        // pause comes on row 23 after a blank one. With eleven the listing breaks off after row
        // 19, so the pause is on row 21.
        EXPECT_EQ(s.row(c.stars == 1 ? 23 : 21), "          Press the <*> Key To Continue :");
        if (c.stars == 2) {
            // One star gets past the first pause, and the session then stops at the second.
            s.run(geometry_verification, "*");
            ASSERT_TRUE(s.keys_ran_out);
            // The listing goes on on a clear screen with the eleventh group.
            EXPECT_EQ(s.row(1), "");
            EXPECT_EQ(s.row(2), "ERROR --> Joint ( 15 ) Recieves |NO| Member.");
            EXPECT_EQ(s.row(3), std::string(10, ' ') + kReleasesOk);
            EXPECT_EQ(s.row(4), std::string(10, ' ') + kMembersOk);
            EXPECT_EQ(s.row(6), "          Press the <*> Key To Continue :");
        }
        // Exactly as many stars as pauses are given. Running out would mean one pause too many,
        // and a key left over one too few.
        s.run(geometry_verification, std::string(c.stars, '*'));
        ASSERT_FALSE(s.keys_ran_out);
        EXPECT_EQ(s.next, "MENU");
        EXPECT_EQ(s.term->keys_left(), 0u);
        EXPECT_EQ(s.error_flag(), 1);
    }
}

TEST(GeometryVerification, OnlyRecord81OfTheConfigurationChanges) {
    Verification s(portal());
    const std::string before = s.folder.read("KALDEX.INF");
    s.run(geometry_verification, "");
    std::string after = s.folder.read("KALDEX.INF");
    ASSERT_EQ(after.size(), before.size());
    // Records are 5 bytes long and numbered from 1, so record 81 starts at byte 5 * 80 = 400.
    const std::size_t r81 = 5 * (record::kGeometryErrors - 1);
    EXPECT_EQ(after.substr(0, r81), before.substr(0, r81));
    EXPECT_EQ(after.substr(r81 + 5), before.substr(r81 + 5));
    // The two bytes after the first one of the record hold the flag, which is 0 for a sound frame.
    EXPECT_EQ(after.substr(r81 + 1, 2), std::string(2, '\0'));
    // The frame file must also come through unchanged. The expected text is made from a fresh
    // portal with its derived values filled in, just as the session's own file was.
    EXPECT_EQ(s.file("GEOMETRY.DAT"), geometry_text([] {
                  Geometry g = portal();
                  derive(g, test::ProjectFolder().config());
                  return g;
              }()));
}

TEST(GeometryVerification, MissingOrDamagedGeometryIsReportedAndNothingWritten) {
    // As in the other program's test, the empty string means no file. The second text breaks off
    // after the modulus, before any member or joint.
    for (const char* geometry : {"", "P\nD\n 3  4  2  6  6  250000 "}) {
        Session s;
        if (*geometry) s.folder.write("B/GEOMETRY.DAT", geometry);
        const std::string config = s.folder.read("KALDEX.INF");
        s.run(geometry_verification, "");
        ASSERT_TRUE(s.keys_ran_out);
        EXPECT_TRUE(s.term->shows("ERROR --> B:GEOMETRY.DAT: ")) << geometry;
        s.run(geometry_verification, "*");
        ASSERT_FALSE(s.keys_ran_out);
        EXPECT_EQ(s.next, "MENU");
        // A frame that cannot be read is neither sound nor faulty, so the error record must keep
        // its earlier value along with the rest of the configuration.
        EXPECT_EQ(s.folder.read("KALDEX.INF"), config);
        EXPECT_AT(s, 6, 28, "*** ACCESSING MENU ***");
    }
}

}  // namespace
}  // namespace kaldex
