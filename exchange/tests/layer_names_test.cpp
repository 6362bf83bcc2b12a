// Layer names as a CAD user types them, and the names the DXF writer gives.
#include "exchange/layer_names.h"

#include <gtest/gtest.h>

namespace kaldex {
namespace {

// A layer name and the whole meaning expected of it; parts that do not apply to the name stay 0.
struct LayerCase {
    const char* name;
    LayerMeaning::Kind kind;
    // A SECTION name fills b and h, a PROPS name area and inertia. The test takes area 0 to mean a
    // rectangular section.
    double b, h, area, inertia;
    int release_j, release_k;
    // In the order x, y, rotation, with 1 for restrained: a pinned support is 1, 1, 0.
    int code[3];
};

TEST(LayerNames, SectionAndSupportLayers) {
    using K = LayerMeaning::Kind;
    // Dash, underscore and space separate alike, and case does not matter. A roller is named after
    // the direction left free, so ROLLER X restrains y only. SECTIONS shows that a longer word
    // beginning like a known one is an ordinary layer.
    const LayerCase cases[] = {
        {"SECTION-30x50", K::section, 30, 50, 0, 0, 0, 0, {0, 0, 0}},
        {"section_25.5X40", K::section, 25.5, 40, 0, 0, 0, 0, {0, 0, 0}},
        {"SECTION 30x50 PIN K", K::section, 30, 50, 0, 0, 0, 1, {0, 0, 0}},
        {"SECTION-30x50-PIN-J", K::section, 30, 50, 0, 0, 1, 0, {0, 0, 0}},
        {"SECTION-30x50-PIN-JK", K::section, 30, 50, 0, 0, 1, 1, {0, 0, 0}},
        {"PROPS-A0.12-I0.0016", K::section, 0, 0, 0.12, 0.0016, 0, 0, {0, 0, 0}},
        {"PROPS_A0.12_I1.6E-3_PIN_K", K::section, 0, 0, 0.12, 0.0016, 0, 1, {0, 0, 0}},
        {"FIXED", K::support, 0, 0, 0, 0, 0, 0, {1, 1, 1}},
        {"pinned", K::support, 0, 0, 0, 0, 0, 0, {1, 1, 0}},
        {"ROLLER X", K::support, 0, 0, 0, 0, 0, 0, {0, 1, 0}},
        {"ROLLER_Y", K::support, 0, 0, 0, 0, 0, 0, {1, 0, 0}},
        {"RESTRAINT-011", K::support, 0, 0, 0, 0, 0, 0, {0, 1, 1}},
        {"0", K::other, 0, 0, 0, 0, 0, 0, {0, 0, 0}},
        {"DIMENSIONS", K::other, 0, 0, 0, 0, 0, 0, {0, 0, 0}},
        {"SECTIONS", K::other, 0, 0, 0, 0, 0, 0, {0, 0, 0}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fault;
        // An ordinary layer also gives a meaning, of kind other; an empty result is kept for names
        // that are faulty.
        auto m = layer_meaning(c.name, fault);
        ASSERT_TRUE(m) << fault;
        EXPECT_EQ(m->kind, c.kind);
        if (c.kind == K::section) {
            EXPECT_EQ(m->section.rectangular, c.area == 0);
            EXPECT_DOUBLE_EQ(m->section.b, c.b);
            EXPECT_DOUBLE_EQ(m->section.h, c.h);
            EXPECT_DOUBLE_EQ(m->section.area, c.area);
            EXPECT_DOUBLE_EQ(m->section.inertia, c.inertia);
            EXPECT_EQ(m->section.release_j, c.release_j);
            EXPECT_EQ(m->section.release_k, c.release_k);
        }
        // Checked for sections and ordinary layers too, which must leave all three codes at 0.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m->support.code[k], c.code[k]);
    }
}

TEST(LayerNames, MalformedSectionLayersAreFaults) {
    // Each name starts as a section layer but does not finish as one: a dimension missing or 0, an
    // unknown end letter, a property missing, 0 or out of order. Treating these as ordinary layers
    // would drop members from the frame without a word.
    for (const char* name :
         {"SECTION-30", "SECTION-30x", "SECTION-x50", "SECTION-0x50", "SECTION-30x50-PIN-X",
          "PROPS-A0.12", "PROPS-I0.0016-A0.12", "PROPS-A0.12-I0"}) {
        SCOPED_TRACE(name);
        std::string fault;
        EXPECT_FALSE(layer_meaning(name, fault));
        // The fault has to quote the layer, so that the user can find it in the drawing.
        EXPECT_NE(fault.find(name), std::string::npos) << fault;
    }
}

TEST(LayerNames, WrittenNamesReadBack) {
    SectionLayer rect;
    rect.b = 30;
    rect.h = 62.5;
    rect.release_k = 1;
    SectionLayer props;
    props.rectangular = false;
    // Widened to double this is 0.11999999..., yet the name must say 0.12.
    props.area = 0.12f;  // the single precision of the stored file
    props.inertia = 0.0016f;
    props.release_j = props.release_k = 1;
    EXPECT_EQ(section_layer_name(rect), "SECTION-30x62.5-PIN-K");
    EXPECT_EQ(section_layer_name(props), "PROPS-A0.12-I0.0016-PIN-JK");
    for (const SectionLayer& s : {rect, props}) {
        std::string fault;
        auto m = layer_meaning(section_layer_name(s), fault);
        ASSERT_TRUE(m);
        // Compared in single precision, because 0.12 read from the name as a double differs from
        // 0.12f widened to one.
        EXPECT_EQ(static_cast<float>(m->section.area), static_cast<float>(s.area));
        EXPECT_EQ(static_cast<float>(m->section.inertia), static_cast<float>(s.inertia));
        EXPECT_EQ(m->section.release_j, s.release_j);
    }
    // The last combination, free in y only, is none of the four supports that have a word in the
    // table above, and must still survive the trip.
    const int codes[][3] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {1, 0, 1}};
    for (const auto& c : codes) {
        std::string fault;
        auto m = layer_meaning(support_layer_name(c), fault);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->kind, LayerMeaning::Kind::support);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m->support.code[k], c[k]);
    }
}

}  // namespace
}  // namespace kaldex
