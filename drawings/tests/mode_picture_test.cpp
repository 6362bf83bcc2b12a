// The picture of a natural mode read back by its numbers: the title, the mode's data, one path
// per member curved as the member bends, at a tenth of the frame for the largest translation.
#include "drawings/mode_picture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawings/tests/column_fixture.h"
#include "drawings/tests/svg_reading.h"

namespace kaldex::drawings {
namespace {

using test::cantilever_column;

// The column swaying: its top moves 1 across with the rotation 1.5/L of the cantilever's own
// static deflection, so that halfway up it has moved by the cubic's 1/2 - 1.5/8 = 0.3125 of
// the top.
const nlohmann::json kMode = {{"mode", 2},
                              {"period", 0.5},
                              {"frequency", 2.0},
                              {"mass_ratio", {0.8, 0.0}},
                              {"joints", {{0, 0, 0}, {1, 0, -1.5 / 4}}},
                              {"inside", nlohmann::json::array()}};

TEST(ModePicture, ShapeCurvesWithinTheMemberAtATenthOfTheFrame) {
    const std::string svg =
        mode_picture(cantilever_column(), DrawingUnits{true, UnitChoice::project}, kMode);
    const std::vector<test::Element> all = test::elements(svg);
    const std::vector<test::Element> group = test::with(all, "class", "mode-shape");
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].attributes.at("data-mode"), "2");
    EXPECT_DOUBLE_EQ(group[0].number("data-period"), 0.5);
    EXPECT_NE(svg.find("Mode 2 - period 0.5000 s (2.000 Hz)"), std::string::npos);
    EXPECT_NE(svg.find("Effective mass: X 80.0 %, Y 0.0 %"), std::string::npos);

    const std::vector<test::Element> paths = test::with(all, "data-member", "1");
    const test::Element* shape = nullptr;
    for (const test::Element& e : paths) {
        if (e.name == "path") shape = &e;
    }
    ASSERT_NE(shape, nullptr);
    const std::vector<std::vector<Point>> sub = test::subpaths(shape->attributes.at("d"));
    ASSERT_EQ(sub.size(), 1u);
    const std::vector<Point>& p = sub[0];
    ASSERT_EQ(p.size(), 13u);
    const Point foot = p.front();
    const double height = foot.y - p.back().y;  // the column's page length (it does not shorten)
    // The top moves a tenth of the frame's size (its height) to the right, on the page too.
    EXPECT_NEAR((p.back().x - foot.x) / height, 0.1, 0.002);
    EXPECT_NEAR((p[6].x - foot.x) / height, 0.1 * 0.3125, 0.002);
}

}  // namespace
}  // namespace kaldex::drawings
