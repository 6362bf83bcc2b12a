/*
 * Checks how load files and their point files are read, written and paired, how a load file is
 * replaced, and the geometric rules for loads on members. A load file read into a LoadFile must
 * come back from load_file_text as the same text, and the point file beside it carries a list of
 * members. The two count as one entry: both filled means loads were entered, both empty or missing
 * means they were not, and a mixture is an error. Joint and member counts are passed to the
 * readers as the limits for the numbers in the file.
 */
#include "common/loads.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/errors.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

TEST(LoadFiles, ThePortalCasesReadAndRewriteByteForByte) {
    ProjectFolder p;
    Config c = p.config();
    // Case numbers start at 1 and index kCaseCodes directly.
    for (int k = 1; k <= kCases; ++k) {
        std::string code = kCaseCodes[k];
        p.copy_data(std::string(test::kPortal) + "B/" + code + "LOAD.DAT", code + "LOAD.DAT");
        p.copy_data(std::string(test::kPortal) + "B/" + code + "PUNT.DAT", code + "PUNT.DAT");
        // The temperature case has its own record layout, and nothing in the text tells the two
        // apart, so the reader and the writer must be given the same flag.
        bool temp = k == kTemperatureCase;
        auto lf = read_load_file(case_file(c, k, "LOAD.DAT"), temp, 4, 3);
        ASSERT_TRUE(lf) << code;
        EXPECT_EQ(load_file_text(*lf, temp), p.read("B/" + code + "LOAD.DAT")) << code;
        auto members = read_point_file(case_file(c, k, "PUNT.DAT"), 3);
        ASSERT_TRUE(members) << code;
        EXPECT_EQ(point_file_text(*members), p.read("B/" + code + "PUNT.DAT")) << code;
    }
    auto dead = read_load_file(case_file(c, 1, "LOAD.DAT"), false, 4, 3);
    EXPECT_EQ(dead->joints.size(), 2u);
    EXPECT_FLOAT_EQ(dead->joints[0].v, -2000.0f);
    ASSERT_EQ(dead->records.size(), 1u);
    EXPECT_EQ(dead->records[0].members, std::vector<int>{2});
    EXPECT_FLOAT_EQ(dead->records[0].distributed[0].w1, 2400.0f);
}

TEST(LoadFiles, EmptyOrMissingMeansNotEntered) {
    ProjectFolder p;
    Config c = p.config();
    // The folder is still bare here, so this covers missing files; the empty file written next has
    // to give the same answer.
    EXPECT_FALSE(read_load_file(case_file(c, 1, "LOAD.DAT"), false, 4, 3));
    p.write("B/DEADLOAD.DAT", "");
    EXPECT_FALSE(read_load_file(case_file(c, 1, "LOAD.DAT"), false, 4, 3));
    EXPECT_FALSE(read_point_file(case_file(c, 1, "PUNT.DAT"), 3));
}

// A load file and its point file are written together: one without the other is damage, never
// "no loads", and the reader that finds it names both files.
TEST(LoadFiles, ALoadFileAndAPointFileThatDisagreeAreDamaged) {
    const char* const kLoads = " 0  1  0  0  1  0  2  1  0  2400  2400  0  5 ";
    const char* const kPoints = " 1 \n 2 ";
    const char* const kDamaged = "B:DEADLOAD.DAT and B:DEADPUNT.DAT disagree: ";
    struct Case {
        const char* loads;   // nullptr: the file is missing
        const char* points;  // nullptr: the file is missing
        bool damaged;
    } cases[] = {
        {kLoads, "", true},       {kLoads, nullptr, true},   {"", kPoints, true},
        {nullptr, kPoints, true}, {nullptr, nullptr, false}, {"", "", false},
        {kLoads, kPoints, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.loads ? k.loads : "(missing)") + " / " +
                     (k.points ? k.points : "(missing)"));
        ProjectFolder p;
        const Config c = p.config();
        if (k.loads) p.write("B/DEADLOAD.DAT", k.loads);
        if (k.points) p.write("B/DEADPUNT.DAT", k.points);
        const ProjectFile loads = case_file(c, 1, "LOAD.DAT"), points = case_file(c, 1, "PUNT.DAT");
        if (!k.damaged) {
            // The null test comes first because a missing file has no text to look at. In the
            // undamaged rows the two files agree, so one expression gives the answer for both
            // readers.
            EXPECT_EQ(loads_entered(loads, points), k.loads && *k.loads);
            EXPECT_EQ(read_point_file(points, 3).has_value(), k.loads && *k.loads);
            continue;
        }
        // Both entry points must notice the mismatch. read_point_file is given only the point
        // file, yet its message has to name the load file too, so it must find the partner itself.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { loads_entered(loads, points); }, [&] { read_point_file(points, 3); }}) {
            try {
                read();
                ADD_FAILURE() << "taken as good";
            } catch (const DataError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(kDamaged, 0), 0u) << e.what();
            }
        }
    }
}

TEST(LoadFiles, TemperatureRecordsAndSignedMembers) {
    LoadFile lf;
    LoadGroupRecord r;
    r.members = {1, -3};
    r.vertical_flag = 0;
    r.horizontal_flag = 1;
    r.thermal = {20, -5};
    lf.records = {r};
    // The first three numbers are the file header. The record then holds the group size, which
    // counts the members after the first: {1, -3} is written as 1. The two flags, the signed
    // members and the thermal values follow.
    EXPECT_EQ(load_file_text(lf, true), " 0  0  0  1  0  1  1 -3  20 -5 ");
    // The count stands on a line of its own before the members, and it is written even when there
    // are none.
    EXPECT_EQ(point_file_text({1, 3}), " 2 \n 1  3 ");
    EXPECT_EQ(point_file_text({}), " 0 \n");
}

// Each text is correct up to the one value at fault, so the expected message also shows which
// field the reader had reached. In the second row a group size of 0 still means one member
// follows, and that member is 9; negative numbers down to -3 are within limits.
TEST(LoadFiles, DamagedFilesNameTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {" 1  1  0  7  0  0  0 ", "loaded joint number 7 outside 1 to 4"},
        {" 0  1  0  0  1  0  9  0  0 ", "member number 9 outside -3 to 3"},
        {" 0  1  0  15  1  0 ", "group size 15 outside 0 to 14"},
        {" 0  1  0  0  1  0  2  11  0 ", "number of distributed loads 11"},
        {" 0  1  0  0  1  0  2  1  0  5  5 ", "file ends"},
        {" 2  1  0  1  0  0  0  1  0  0  0 ", "joint 1 is loaded twice"},
    };
    for (const Case& k : cases) {
        ProjectFolder p;
        p.write("B/DEADLOAD.DAT", k.text);
        try {
            read_load_file(case_file(p.config(), 1, "LOAD.DAT"), false, 4, 3);
            ADD_FAILURE() << k.text;
        } catch (const DataError& e) {
            std::string m = e.what();
            EXPECT_EQ(m.rfind("B:DEADLOAD.DAT: ", 0), 0u) << m;
            EXPECT_NE(m.find(k.fault), std::string::npos) << m;
        }
    }
}

TEST(LoadFileWriter, CommitReplacesInOneStepAndAnAbandonedWriteLeavesTheOld) {
    ProjectFolder p;
    Config c = p.config();
    ProjectFile target = case_file(c, 1, "LOAD.DAT");
    p.write("B/DEADLOAD.DAT", " 0  0  0 ");
    {
        LoadFileWriter w(target, case_file(c, 1, "LOAD.BAK"));
        w.append(" 1  1  0 ");
        // destroyed without commit: a stop before the commit
    }
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), " 0  0  0 ");
    {
        LoadFileWriter w(target, case_file(c, 1, "LOAD.BAK"));
        // The same scratch name is used again after the abandoned write. The result holds only
        // this text, so a new writer must not carry over anything the earlier one left.
        w.append(" 0  1  1 ");
        w.commit();
    }
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), " 0  1  1 ");
    EXPECT_FALSE(p.exists("B/DEADLOAD.BAK"));
    {
        LoadFileWriter w(target);  // hidden scratch, removed when not committed
        w.append("x");
    }
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(p.root() / "B")) {
        (void)e;
        ++entries;
    }
    // Only the target may remain, which covers the hidden scratch name without having to know it.
    EXPECT_EQ(entries, 1);
}

TEST(LoadRules, DirectionClassProjectedLengthAndJoining) {
    EXPECT_EQ(direction_class(1.0f), DirectionClass::horizontal);
    // The cosine is judged to three decimals, so 0.9996 counts as 1 and 0.0002 as 0. The sign
    // matters: -1 lies along the same line as 1 but is classed as inclined.
    EXPECT_EQ(direction_class(0.9996f), DirectionClass::horizontal);
    EXPECT_EQ(direction_class(0.0002f), DirectionClass::vertical);
    EXPECT_EQ(direction_class(-1.0f), DirectionClass::inclined);
    EXPECT_EQ(direction_class(0.8f), DirectionClass::inclined);
    // The flag chooses between the two projections: 5 x 0.8 = 4 with it, and 5 x 0.6 = 3 without
    // it, where 0.6 is the sine belonging to a cosine of 0.8.
    EXPECT_FLOAT_EQ(projected_length(5, 0.8f, true), 4.0f);
    EXPECT_FLOAT_EQ(projected_length(5, 0.8f, false), 3.0f);
    EXPECT_FLOAT_EQ(projected_length(6, -1.0f, false), 0.0f);
    // Members may share a load when length and cosine agree within a small tolerance. The cosine's
    // sign is ignored, so a member entered from its other end still joins, while a length of 5.01
    // against 5 does not.
    EXPECT_TRUE(may_join_mechanical(5.0001f, -0.8f, 5, 0.8f));
    EXPECT_FALSE(may_join_mechanical(5.01f, 0.8f, 5, 0.8f));
    EXPECT_FALSE(may_join_mechanical(5, 0.6f, 5, 0.8f));
}

}  // namespace
}  // namespace kaldex
