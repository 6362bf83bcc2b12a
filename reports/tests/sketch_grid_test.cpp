// The sketch grid against hand-drawn pictures, cell by cell.
#include "reports/sketch_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testkit/test_data.h"

using namespace kaldex::reports;

namespace kaldex {
namespace {

Geometry frame(std::vector<Joint> joints, std::vector<std::pair<int, int>> members,
               std::vector<int> restrained) {
    Geometry g;
    g.joints = std::move(joints);
    for (auto [jj, jk] : members) {
        Member m;
        m.jj = jj;
        m.jk = jk;
        g.members.push_back(m);
    }
    for (int j : restrained) g.restraints.push_back({j, {1, 1, 1}});
    return g;
}

// Expected pictures are stored with trailing blanks cut.
std::vector<std::string> picture(const std::string& name) {
    return test::source_lines("reports/testdata/geometry_report/" + name);
}

std::string cut(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct PictureCase {
    const char* what;
    Geometry g;
    const char* file;
};

class SketchPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(SketchPicture, EveryPrintedCellMatches) {
    const std::vector<std::string> want = picture(GetParam().file);
    const std::vector<std::string> got = sketch_lines(draw_frame(GetParam().g));
    ASSERT_EQ(want.size(), 47u);
    ASSERT_EQ(got.size(), 47u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].size(), 78u) << "printed line " << i;
        EXPECT_EQ(cut(got[i]), want[i]) << "grid line " << 46 - static_cast<int>(i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SketchPicture,
    testing::Values(
        // W = 10, H taken as 0.1: s = 7.5, ox = 0, oy = 22.
        PictureCase{"beam", frame({{0, 0}, {10, 0}}, {{1, 2}}, {1}), "sketch_beam.txt"},
        // The bounding box starts from the first joint, so far-off frames are placed alike.
        PictureCase{"far_beam", frame({{20000, 50000}, {20010, 50000}}, {{1, 2}}, {1}),
                    "sketch_beam.txt"},
        PictureCase{"negative_far_beam", frame({{-30000, -40000}, {-30010, -40000}}, {{2, 1}}, {1}),
                    "sketch_beam_mirrored.txt"},
        // Height correction: 4 m become 2.400096, so s = 12.5 and the centring offset
        // (45 - 30) * 0.5 = 7.5 rounds away from zero to 8. The right column is defined
        // bottom-up; joints overwrite member cells, supports overwrite joints.
        PictureCase{"portal",
                    frame({{0, 0}, {0, 4}, {6, 4}, {6, 0}}, {{1, 2}, {4, 3}, {2, 3}}, {1, 4}),
                    "sketch_portal.txt"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.what); });

// A 60-degree member: one cell per column, so lines 11 and 34 are skipped.
TEST(SketchGrid, InclinedMemberIsOneCellPerColumn) {
    for (auto [jj, jk] : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(jj);
        const SketchGrid grid = draw_frame(frame({{0, 0}, {1, 1.7320508f}}, {{jj, jk}}, {1}));
        EXPECT_EQ(grid.at(16, 0), SketchCell::restrained);
        EXPECT_EQ(grid.at(59, 45), SketchCell::joint);
        for (auto [column, line] : {std::pair{17, 1}, {26, 10}, {27, 12}, {48, 33}, {49, 35}}) {
            EXPECT_EQ(grid.at(column, line), SketchCell::member) << column << "," << line;
        }
        for (int column = 0; column < kSketchColumns; ++column) {
            int marks = 0;
            for (int line = 0; line < kSketchLines; ++line) {
                marks += grid.at(column, line) != SketchCell::empty;
            }
            EXPECT_EQ(marks, column >= 16 && column <= 59 ? 1 : 0) << "column " << column;
        }
        for (int line : {11, 34}) {
            for (int column = 0; column < kSketchColumns; ++column) {
                EXPECT_EQ(grid.at(column, line), SketchCell::empty) << column << "," << line;
            }
        }
    }
}

// All joints on one spot: W and H are taken as 0.1, s = 450, so w = h = 45 and the offsets
// are round(15) = 15 and 0; the members mark nothing.
TEST(SketchGrid, CoincidentJointsGiveOneCell) {
    const SketchGrid grid = draw_frame(frame({{3, 3}, {3, 3}, {3, 3}}, {{1, 2}, {2, 3}}, {}));
    for (int line = 0; line < kSketchLines; ++line) {
        for (int column = 0; column < kSketchColumns; ++column) {
            const bool spot = column == 15 && line == 0;
            EXPECT_EQ(grid.at(column, line), spot ? SketchCell::joint : SketchCell::empty)
                << column << "," << line;
        }
    }
}

}  // namespace
}  // namespace kaldex
