// The second-order pictures and the report's section read back by their numbers, from a stored
// document written by hand: a cantilever column whose combination C2 has second-order results
// and a critical load factor, and C3 that has only its factor (it is past it).
#include <gtest/gtest.h>

#include "drawings/report_page.h"
#include "drawings/second_order_section.h"
#include "drawings/tests/column_fixture.h"
#include "drawings/tests/svg_reading.h"

namespace kaldex::drawings {
namespace {

using test::cantilever_column;
using test::Element;
using test::elements;
using test::with;

// Stations [x, N, V, M, dX, dY] and the mode along the column.
const nlohmann::json kStations = {
    {{0, -1000, 50, 260, 0, 0}, {2, -1000, 50, 130, 0.004, 0}, {4, -1000, 50, 0, 0.012, 0}}};
// The outer array has one entry per member and the inner one a row per station, so the column has
// one entry of three rows. Only dX is set; it grows from 0 at the base to 1 at the top, a shape
// with no unit, and its positive sign is what the test of the drawn path relies on.
const nlohmann::json kMode = {{{0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0.3125, 0}, {4, 0, 0, 0, 1, 0}}};

nlohmann::json stored() {
    // The numbers agree with kStations: the base reaction 50, 1000, 260 matches the shear, axial
    // force and moment at station 0, and the top joint's 0.012 is dX at station 4. Keep them in
    // step when one changes.
    nlohmann::json state = {{"displacements", {{0, 0, 0}, {0.012, 0, -0.004}}},
                            {"reactions", {{-50, 1000, 260}, {0, 0, 0}}},
                            {"end_actions", {{1000, -50, -260, -1000, 50, 0}}},
                            {"stations", kStations}};
    // Both combinations start from this part. The ratio 1.2 is the sway 0.012 over the first-order
    // sway 0.010.
    nlohmann::json base = {{"notional_sign", 0},
                           {"buckling_mode", {{0, 0, 0}, {1, 0, 0}}},
                           {"buckling_stations", kMode},
                           {"iterations", 4},
                           {"sway", 0.012},
                           {"first_order_sway", 0.010},
                           {"moment_ratio", 1.2},
                           {"ratio_member", 1},
                           {"amplified", nlohmann::json::array()},
                           {"first_order", state}};
    // Copies, so the updates below do not reach each other. Only C2 gains "second_order"; C3 keeps
    // the buckling keys of the base and gets a fault text instead.
    nlohmann::json c2 = base, c3 = base;
    c2.update({{"name", "C2"},
               {"combination", 2},
               {"fault", ""},
               {"critical_load_factor", 3.5},
               {"second_order", state}});
    c3.update({{"name", "C3"},
               {"combination", 3},
               {"fault", "exceeds its critical load (critical load factor 0.8)"},
               {"critical_load_factor", 0.8}});
    return {{"stiffness", "aci"}, {"notional", 0}, {"combinations", {c2, c3}}};
}

// The reference points into the caller's vector, which must outlive it. A missing name throws, so
// the test fails with that name instead of reading a wrong picture.
const DrawingFile& file_named(const std::vector<DrawingFile>& files, const std::string& name) {
    for (const DrawingFile& f : files) {
        if (f.name == name) return f;
    }
    throw std::runtime_error("no picture " + name);
}

// Takes the first title in document order. Without one the result is empty, and a search for the
// expected words then fails.
std::string title_of(const std::string& svg) {
    for (const Element& e : elements(svg)) {
        if (e.name == "title") return e.text;
    }
    return {};
}

TEST(SecondOrderPictures, OnePictureEachOfMomentsDeflectionAndBucklingModeAndTheEnvelope) {
    const DrawingUnits u{true, UnitChoice::project};
    const std::vector<DrawingFile> files = second_order_pictures(cantilever_column(), u, stored());
    std::vector<std::string> names;
    for (const DrawingFile& f : files) names.push_back(f.name);
    // Comparing whole lists also checks the order and that nothing extra is drawn: C3 gets a
    // buckling picture but no moment or deflected one.
    EXPECT_EQ(names,
              (std::vector<std::string>{"moment-C2-second-order.svg",
                                        "deflected-C2-second-order.svg", "buckling-C2.svg",
                                        "buckling-C3.svg", "envelope-moment-second-order.svg"}));

    const std::string moment = file_named(files, "moment-C2-second-order.svg").text;
    const auto diagram = with(elements(moment), "class", "diagram");
    // An assertion that stops the test, since the next line indexes the first element.
    ASSERT_EQ(diagram.size(), 1u);
    EXPECT_EQ(diagram[0].attributes.at("data-case"), "C2");
    const auto labels = with(elements(moment), "data-value", "260");
    EXPECT_FALSE(labels.empty()) << "the largest moment is labelled";

    const std::string mode = file_named(files, "buckling-C2.svg").text;
    EXPECT_NE(title_of(mode).find("Buckling mode - C2, critical load factor 3.5"),
              std::string::npos)
        << title_of(mode);
    const auto shape = with(elements(mode), "class", "deflected");
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_EQ(shape[0].attributes.at("data-case"), "C2");
    // A shape without units: no largest value labelled.
    EXPECT_TRUE(with(elements(mode), "class", "largest-marker").empty());
    const auto paths = with(elements(mode), "data-member", "1");
    ASSERT_EQ(paths.size(), 1u);
    // One unbroken subpath with three points is expected, one for each station of kMode.
    const auto points = test::subpaths(paths[0].attributes.at("d"));
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 3u);
    // Only the direction is checked, because the drawn size depends on the picture's scale. The
    // first point is the base and the last the top, and x grows to the right in SVG.
    EXPECT_GT(points[0].back().x - points[0].front().x, 0) << "the top moves to the right";
}

TEST(SecondOrderPictures, NoneWithoutACurrentResult) {
    // A default-built json value is null, which stands here for a project with no stored result.
    EXPECT_TRUE(
        second_order_pictures(cantilever_column(), DrawingUnits{}, nlohmann::json()).empty());
}

TEST(SecondOrderSection, SummaryTableWithTheStiffnessAndTheReasonOfACombinationLeftOut) {
    const Geometry g = cantilever_column();
    ProjectResults p;
    p.geometry = g;
    ReportContent c;
    // The content holds only a pointer, so p has to live until the last section is written.
    c.project = &p;
    c.second_order = stored();
    ReportPage page;
    second_order_section(page, c);
    const std::string& html = page.body();
    EXPECT_NE(html.find("id=\"second-order\""), std::string::npos);
    EXPECT_NE(html.find("0.35 Ig beams, 0.70 Ig columns"), std::string::npos);
    // The stored fault text has to reach the page word for word.
    EXPECT_NE(html.find("exceeds its critical load (critical load factor 0.8)"), std::string::npos);
    EXPECT_NE(html.find("data-value=\"3.5\""), std::string::npos);
    // The sway in the report's displacement unit, which the heading names and no cell repeats.
    const std::string table =
        html.substr(html.find("<table"), html.find("</table>") - html.find("<table"));
    EXPECT_NE(table.find("Sway [cm]"), std::string::npos) << table;
    EXPECT_NE(table.find("data-value=\"1.2\""), std::string::npos) << table;
    // A cell ending in the unit would contain " cm<"; the heading does not match, as its unit is
    // closed by a bracket.
    EXPECT_EQ(table.find(" cm<"), std::string::npos) << table;
    // The mode shape is still shown for the combination that has a fault.
    EXPECT_NE(html.find("Buckling mode - C3"), std::string::npos);

    // A fresh page, so that nothing written by the first call can hide output from the second.
    ReportPage none;
    c.second_order = nullptr;
    second_order_section(none, c);
    EXPECT_TRUE(none.body().empty());
}

}  // namespace
}  // namespace kaldex::drawings
