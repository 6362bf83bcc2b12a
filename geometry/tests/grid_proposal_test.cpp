#include "geometry/grid_proposal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kaldex::geometry;

namespace kaldex {
namespace {

// One joint typed: what was proposed, and what the engineer typed instead (nothing: Enter).
struct Step {
    float proposed_x, proposed_y;
    std::optional<float> x, y;
};

void type_joints(const std::vector<Step>& steps, const char* what) {
    GridProposal grid;
    std::vector<Joint> joints(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int j = static_cast<int>(i) + 1;
        const Step& st = steps[i];
        GridProposal::Point p = grid.before_x(j, joints);
        EXPECT_FLOAT_EQ(p.x, st.proposed_x) << what << ", joint " << j << ": X";
        joints[i].x = st.x.value_or(p.x);
        float y = grid.after_x(j, joints, p.y);
        EXPECT_FLOAT_EQ(y, st.proposed_y) << what << ", joint " << j << ": Y";
        joints[i].y = st.y.value_or(y);
    }
}

TEST(GridProposal, ColumnByColumnRepeatsTheHeightsOfThePreviousColumn) {
    type_joints({{0, 0, {}, {}},
                 {0, 0, {}, 3},
                 {0, 3, {}, 6},
                 {0, 0, 5, {}},  // a new column starts where the last one started
                 {5, 3, {}, {}},
                 {5, 6, {}, {}},
                 {5, 0, 10, {}},
                 {10, 3, {}, {}}},
                "3 x 3 frame typed in columns");
}

TEST(GridProposal, RowByRowRepeatsTheAbscissasOfThePreviousRow) {
    type_joints({{0, 0, {}, {}},
                 {0, 0, 5, {}},
                 {5, 0, 10, {}},  // the second new X in a row: rows from now on
                 {10, 0, 0, 3},
                 {5, 3, {}, {}},  // second joint of a row: the second X of the last row
                 {10, 3, {}, {}},
                 {0, 3, {}, 6},
                 {5, 6, {}, {}},
                 {10, 6, {}, {}}},
                "3 x 3 frame typed in rows");
}

TEST(GridProposal, PlacesEqualToThreeDecimalsCountAsTheSameColumn) {
    type_joints({{0, 0, {}, {}},
                 {0, 0, 0.0004f, 4},  // still the first column
                 {0.0004f, 4, {}, 8},
                 {0.0004f, 0, 6, {}},
                 {6, 4, {}, {}}},
                "column with a wobble below a millimetre");
}

}  // namespace
}  // namespace kaldex
