// Scales, number texts, escaping and label collisions.
#include <gtest/gtest.h>

#include "drawings/drawing_units.h"
#include "drawings/label_placement.h"
#include "drawings/page_layout.h"
#include "drawings/svg_writer.h"
#include "drawings/symbols.h"

namespace kaldex::drawings {
namespace {

// The nearest step is chosen by ratio, not by difference: 7.2 goes to 10 (10/7.2 = 1.39) although
// 5 is closer by subtraction (7.2/5 = 1.44). A value a hair above a step, such as 2.0000001,
// counts as that step, so rounding noise does not push it up to 5.
TEST(Scales, RoundedToOneTwoFive) {
    struct Case {
        double v, up, down, nearest;
    } cases[] = {{1, 1, 1, 1},
                 {1.3, 2, 1, 1},
                 {1.5, 2, 1, 2},
                 {3, 5, 2, 2},
                 {4, 5, 2, 5},
                 {7.2, 10, 5, 10},
                 {0.0031, 0.005, 0.002, 0.002},
                 {2.0000001, 2, 2, 2},
                 {640, 1000, 500, 500}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(round_125_up(c.v), c.up) << c.v;
        EXPECT_DOUBLE_EQ(round_125_down(c.v), c.down) << c.v;
        EXPECT_DOUBLE_EQ(round_125_nearest(c.v), c.nearest) << c.v;
    }
}

TEST(Scales, FrameDrawnAtARoundScaleThatFits) {
    const Extents e{0, 11, 0, 3.5};
    const FrameLayout f = fit_frame(e, drawing_area(), 1000);
    // The next larger round scale, 1:20, would need 11 × 200 = 2200 units, far wider than the
    // page; at 1:50 the frame takes 11 × 80 = 880.
    EXPECT_DOUBLE_EQ(f.scale_denominator, 50);
    EXPECT_DOUBLE_EQ(f.units_per_length, 80);  // 20 mm per metre, 4 units per mm
    const Point a = f.to_page(0, 0), b = f.to_page(11, 3.5);
    EXPECT_GE(a.x, drawing_area().left);
    EXPECT_LE(b.x, drawing_area().right);
    EXPECT_GT(a.y, b.y);  // Y up on the frame, down on the page
}

TEST(NumberTexts, PrintedPrecisionAndNoNegativeZero) {
    struct Case {
        double v;
        int decimals;
        const char* text;
        // zero must agree with the printed text: -0.4 prints as 0 and loses its sign, while -0.5
        // rounds away from zero to -1 and still counts as a value.
        bool zero;
    } cases[] = {{1.8e-12, 0, "0", true},    {-0.4, 0, "0", true},
                 {-0.5, 0, "-1", false},     {1234.49, 0, "1234", false},
                 {0.0004, 3, "0.000", true}, {-0.1234, 3, "-0.123", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rounded_text(c.v, c.decimals), c.text) << c.v;
        EXPECT_EQ(zero_at(c.v, c.decimals), c.zero) << c.v;
    }
    EXPECT_EQ(svg_number(-0.01), "0");
    EXPECT_EQ(svg_number(12.0), "12");
    // One decimal is kept and halves round away from zero; -3.25 is exact in binary, so this is a
    // true tie.
    EXPECT_EQ(svg_number(-3.25), "-3.3");
    // The control character \x01 is not allowed in XML even when escaped, so a space replaces it.
    EXPECT_EQ(xml_escape("a<b & \"c\" 'd'\x01"), "a&lt;b &amp; &quot;c&quot; &#39;d&#39; ");
}

TEST(Labels, ACollidingLabelTakesTheNextPlaceOrIsSkipped) {
    LabelSpace s;
    const Box a{0, 0, 10, 10}, b{5, 5, 15, 15}, c{20, 0, 30, 10};
    EXPECT_EQ(s.place({a}), 0);
    // The result is the index of the first free candidate, which is then occupied: b overlaps a,
    // so c is taken, and the same call repeated finds both blocked and gives -1.
    EXPECT_EQ(s.place({b, c}), 1);
    EXPECT_EQ(s.place({b, c}), -1);
    // Boxes far apart share no cell and never collide; one spanning cells is seen from each.
    EXPECT_EQ(s.place({{500, 500, 600, 510}}), 0);
    EXPECT_FALSE(s.is_free({590, 505, 640, 520}));
    s.block_line({100, 100}, {300, 300});
    EXPECT_FALSE(s.is_free({195, 195, 205, 205}));
    EXPECT_TRUE(s.is_free({100, 280, 120, 300}));  // beside the diagonal, inside its bounds
}

TEST(Supports, KindFollowsTheRestraintCodes) {
    struct Case {
        int x, y, r;
        SupportKind kind;
        // True when only x is held, leaving the support free to move along y.
        bool rolls_in_y;
    } cases[] = {
        {1, 1, 1, SupportKind::fixed, false},  {1, 1, 0, SupportKind::pinned, false},
        {0, 1, 0, SupportKind::roller, false}, {1, 0, 0, SupportKind::roller, true},
        {0, 1, 1, SupportKind::guided, false}, {0, 0, 1, SupportKind::rotation_only, false},
        {0, 0, 0, SupportKind::none, false}};
    for (const Case& c : cases) {
        const SupportShape s = support_shape({1, {c.x, c.y, c.r}});
        EXPECT_EQ(s.kind, c.kind) << c.x << c.y << c.r;
        EXPECT_EQ(s.rolls_in_y, c.rolls_in_y) << c.x << c.y << c.r;
    }
}

}  // namespace
}  // namespace kaldex::drawings
