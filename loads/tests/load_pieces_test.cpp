// The pieces of the load programs that stand without a screen: slot compaction, the member
// box layout, and the pairing of records when a load file is read back.
#include <gtest/gtest.h>

#include <vector>

#include "common/files.h"
#include "common/project_files.h"
#include "loads/load_geometry.h"
#include "loads/load_slots.h"
#include "loads/member_box.h"
#include "loads/record_pairing.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::loads {
namespace {

// Reads every slot, not just the first nd, so a comparison also shows whether the slots behind the
// last load were cleared.
std::vector<float> intensities(const LoadSlots& l) {
    std::vector<float> w;
    for (const DistributedLoad& d : l.distributed) w.push_back(d.w1);
    return w;
}
std::vector<double> values(const LoadSlots& l) {
    std::vector<double> p;
    for (const PointLoad& x : l.points) p.push_back(x.value);
    return p;
}

// Each load's value names its original place (10, 20, 30), so the values left show which load went
// and how the others moved: eliminating 2 gives 10, 30, then zeros.
TEST(LoadSlots, EliminationClearsTheSlotAndMovesTheLoadsBehindItUp) {
    struct Case {
        int eliminated;
        std::vector<float> left;
    };
    for (const Case& c : {Case{1, {20, 30}}, Case{2, {10, 30}}, Case{3, {10, 20}}}) {
        LoadSlots l;
        l.nd = l.np = 3;
        for (int k = 0; k < 3; ++k) {
            float w = 10.0f * static_cast<float>(k + 1);
            l.distributed[static_cast<std::size_t>(k)] = {w, w, static_cast<float>(k), 6};
            l.points[static_cast<std::size_t>(k)] = {static_cast<float>(k), w};
        }
        // Load numbers count from 1, while the slots filled above count from 0. The two kinds are
        // compacted separately, each with its own count.
        l.eliminate_distributed(c.eliminated);
        l.eliminate_point(c.eliminated);
        std::vector<float> w = c.left;
        // The expected list is padded with zeros to the full slot count: {20, 30} becomes 20, 30,
        // 0 and so on.
        w.resize(kMaxLoadsPerKind, 0.0f);
        EXPECT_EQ(intensities(l), w) << "load " << c.eliminated;
        EXPECT_EQ(values(l), std::vector<double>(w.begin(), w.end())) << "load " << c.eliminated;
        EXPECT_EQ(l.nd, 2);
        EXPECT_EQ(l.np, 2);
    }
}

// Cells are five columns wide: one fills columns 37 to 41, two fill 34 to 43, and fifteen fill 2
// to 76.
TEST(MemberBox, CellsStayCentredAndKeepTheSign) {
    struct Case {
        std::vector<int> members;
        int first_column;
        std::string cells;
    };
    const std::vector<int> fifteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -800};
    for (const Case& c : {Case{{7}, 37, "   7 "}, Case{{12, -3}, 34, "  12   -3 "},
                          Case{fifteen, 2, "   1    2 "}}) {
        std::string line = member_box_line(c.members);
        EXPECT_EQ(member_box_first_column(static_cast<int>(c.members.size())), c.first_column);
        // Screen columns count from 1 and string positions from 0, hence the minus 1.
        EXPECT_EQ(line.substr(static_cast<std::size_t>(c.first_column - 1), c.cells.size()),
                  c.cells);
    }
    // The fifteenth cell starts at column 2 + 14 * 5 = 72, index 71. Taking the rest of the line
    // also checks that nothing follows the cell.
    EXPECT_EQ(member_box_line(fifteen).substr(71), "-800 ");  // the last cell ends at column 76
}

TEST(RecordPairing, SharedEntriesAndLeftovers) {
    EXPECT_TRUE(shares_entry({4, 5}, {5}));
    EXPECT_FALSE(shares_entry({4, -5}, {5}));  // the sign counts: a mirrored entry differs
    EXPECT_FALSE(shares_entry({4}, {}));
    EXPECT_TRUE(is_leftover({4, -5}, {1, 3}));
    // Entry -5 matches loaded member 5, and one such match is enough to keep the record even
    // though 4 is not loaded.
    EXPECT_FALSE(is_leftover({4, -5}, {5}));  // the loaded list holds absolute numbers
}

// Every test gets its own project folder. The geometry file must be copied in before
// read_load_geometry runs.
class RecordStreamTest : public ::testing::Test {
  protected:
    // [2, -8] vertical; [4, 5] vertical then horizontal; [1, 3] horizontal.
    RecordStreamTest() {
        project.copy_data("loads/testdata/frame/GEOMETRY.DAT", "GEOMETRY.DAT");
        project.copy_data("loads/testdata/modification/LIVELOAD.DAT", "LIVELOAD.DAT");
        cfg = project.config();
        g = read_load_geometry(cfg);
    }
    // Case 2 is the live load, matching the file copied above. Each call builds a new reader, so a
    // test can go through the file again.
    LoadFileReader reader() { return LoadFileReader(load_file(cfg, 2), false, 7, 8); }
    kaldex::test::ProjectFolder project;
    Config cfg;
    Geometry g;
};

// Follows the order a caller keeps: take a record, report the members written for it with handled,
// then ask for its second record. That report is what the second record's members come from.
TEST_F(RecordStreamTest, SecondRecordTakesTheMembersWrittenForTheFirst) {
    LoadFileReader in = reader();
    RecordStream stream(in, false);
    // Absolute numbers, so the stored -8 is listed as 8.
    const std::vector<int> loaded{2, 8, 4, 5, 1, 3};
    auto beam = stream.next(loaded, false);
    ASSERT_TRUE(beam);
    EXPECT_FALSE(takes_two_records(beam->record.members, g));
    stream.handled(*beam, beam->record.members);
    // Asking must not use up the record: the next call to next still returns the rafters' vertical
    // one.
    EXPECT_FALSE(stream.next_second());  // the rafters' first record is no second record
    auto rafters = stream.next(loaded, false);
    ASSERT_TRUE(rafters);
    EXPECT_FALSE(rafters->second);
    EXPECT_TRUE(takes_two_records(rafters->record.members, g));
    stream.handled(*rafters, {9});  // written with entirely other members
    auto second = stream.next_second();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->record.members, std::vector<int>{9});
    // The members read from the file stay beside the replaced ones, so the pair can still be
    // recognised when no member is common to both.
    EXPECT_EQ(second->as_read, (std::vector<int>{4, 5}));
    EXPECT_EQ(second->record.horizontal_flag, 1);
    stream.handled(*second, {9});
    auto columns = stream.next(loaded, false);
    // The columns' record is horizontal too, but shares no member with the rafters, so it comes as
    // a group of its own with its members untouched.
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->record.members, (std::vector<int>{1, 3}));
    EXPECT_FALSE(stream.next(loaded, false));
}

// The file holds four records, two of them for the rafters. Without keep both rafter records are
// passed over, leaving two; with keep all four arrive.
TEST_F(RecordStreamTest, RecordsOfEmptiedGroupsAreDroppedUnlessKept) {
    const std::vector<int> loaded{2, 8, 1, 3};  // the rafters were eliminated earlier
    for (bool keep : {false, true}) {
        LoadFileReader in = reader();
        RecordStream stream(in, false);
        std::vector<std::vector<int>> seen;
        // The loop never calls next_second, so next itself hands out the rafters' horizontal
        // record when keep is set.
        while (auto r = stream.next(loaded, keep)) {
            seen.push_back(r->as_read);
            stream.handled(*r, r->record.members);
        }
        EXPECT_EQ(seen.size(), keep ? 4u : 2u);
        // The columns come last either way: dropping a group does not end the reading.
        EXPECT_EQ(seen.back(), (std::vector<int>{1, 3}));
    }
}

}  // namespace
}  // namespace kaldex::loads
