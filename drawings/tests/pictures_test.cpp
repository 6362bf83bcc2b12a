// The pictures read by their numbers: ordinates at the stations equal the station values times
// the stated scale, labels carry the values of the results, zeros are not labelled, scales are
// 1-2-5 values, and the largest value is always labelled.
#include "drawings/pictures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawings/drawing_set.h"
#include "drawings/tests/beam_fixture.h"
#include "drawings/tests/svg_reading.h"
#include "post/project_stations.h"

namespace kaldex::drawings {
namespace {

using test::Element;

bool is_125(double v) {
    const double m = v / std::pow(10.0, std::floor(std::log10(v)));
    return std::fabs(m - 1) < 1e-6 || std::fabs(m - 2) < 1e-6 || std::fabs(m - 5) < 1e-6;
}

struct Fixture {
    ProjectResults p = test::fixed_beam();
    FrameStations stations = post::case_stations(p, p.cases[0]);
    DrawingUnits u{true};

    std::vector<Element> diagram(Diagram d) const {
        return test::elements(diagram_picture(p.geometry, u, 1, d, stations));
    }
};

std::vector<double> label_values(const std::vector<Element>& all) {
    std::vector<double> out;
    for (const Element& e : test::with(all, "class", "value"))
        out.push_back(e.number("data-value"));
    return out;
}

TEST(MomentDiagram, OrdinatesAreStationValuesTimesTheStatedScale) {
    Fixture f;
    const auto all = f.diagram(Diagram::moment);
    const auto groups = test::with(all, "class", "diagram");
    ASSERT_EQ(groups.size(), 1u);
    const double per_cm = groups[0].number("data-scale");
    const double upv = groups[0].number("data-units-per-value");
    EXPECT_TRUE(is_125(per_cm)) << per_cm;
    EXPECT_NEAR(upv, 40 / per_cm, 1e-9);  // 40 page units to the centimetre

    const auto paths = test::with(all, "data-member", "1");
    const Element* diagram = nullptr;
    for (const Element& e : paths) {
        if (e.name == "path") diagram = &e;
    }
    ASSERT_NE(diagram, nullptr);
    const auto sub = test::subpaths(diagram->attributes.at("d"));
    ASSERT_GT(sub.size(), 5u);       // the outline and the hatching
    const Point j = sub[0].front();  // the outline starts at end J on the member
    const Point k = sub[0].back();
    const double page_per_m = (k.x - j.x) / test::kSpan;
    int checked = 0;
    for (std::size_t i = 1; i < sub.size(); ++i) {
        ASSERT_EQ(sub[i].size(), 2u);
        const Point base = sub[i][0], tip = sub[i][1];
        EXPECT_NEAR(base.y, j.y, 0.051);  // hatching stands on the member
        const double x = (base.x - j.x) / page_per_m;
        // The beam lies from left to right: a positive (sagging) moment goes down the page.
        const double ordinate = tip.y - base.y;
        const double w = test::kLoad, l = test::kSpan;
        const double m = -w * l * l / 12 + w * l / 2 * x - w * x * x / 2;
        EXPECT_NEAR(ordinate, m * upv, 0.11) << "x = " << x;
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

TEST(MomentDiagram, LabelsCarryTheResultsAndTheLargestIsAlwaysShown) {
    Fixture f;
    const auto all = f.diagram(Diagram::moment);
    const auto largest = test::with(all, "data-kind", "largest");
    ASSERT_EQ(largest.size(), 1u);
    EXPECT_NEAR(std::fabs(largest[0].number("data-value")), 3000, 0.5);
    EXPECT_EQ(largest[0].text, "3000 kgf·m") << "moments are labelled by their magnitude";
    bool span = false;
    for (double v : label_values(all)) span = span || std::fabs(v - 1500) < 0.5;
    EXPECT_TRUE(span) << "the span moment wL²/24 is labelled";
}

TEST(ForceDiagrams, ValuesZeroAtThePrintedPrecisionAreNotLabelled) {
    Fixture f;
    // No axial force at all, and the shear passes through zero at mid-span.
    const auto axial = f.diagram(Diagram::axial);
    EXPECT_TRUE(label_values(axial).empty());
    const auto shear = f.diagram(Diagram::shear);
    const auto values = label_values(shear);
    ASSERT_FALSE(values.empty());
    for (double v : values) EXPECT_GE(std::fabs(v), 0.5);
    for (double v : values) EXPECT_NEAR(std::fabs(v), 3000, 0.5);
}

TEST(DeflectedShape, MagnificationIsRoundAndTheLargestDisplacementLabelled) {
    Fixture f;
    const auto all = test::elements(deflection_picture(f.p.geometry, f.u, 1, f.stations));
    const auto group = test::with(all, "class", "deflected");
    ASSERT_EQ(group.size(), 1u);
    const double mag = group[0].number("data-magnification");
    EXPECT_TRUE(is_125(mag)) << mag;
    const double mid = test::kLoad * std::pow(test::kSpan, 4) / (384 * test::kE * test::kInertia);
    // About a tenth of the frame: between a twentieth and a tenth once rounded down.
    EXPECT_LE(mag * mid, 0.1 * test::kSpan * 1.0001);
    EXPECT_GT(mag * mid, 0.04 * test::kSpan);
    const auto label = test::with(all, "data-kind", "largest-displacement");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_NEAR(label[0].number("data-value"), mid * 100, mid * 100 * 1e-3);  // in cm
    bool stated = false;
    for (const Element& e : test::with(all, "class", "note")) {
        stated = stated || e.text.find("displacements × " + rounded_text(mag, 0)) == 0;
    }
    EXPECT_TRUE(stated);
    // The shape is curved: the member's path has more than its two ends.
    const auto member = test::with(all, "data-member", "1");
    ASSERT_FALSE(member.empty());
    EXPECT_GT(test::subpaths(member[0].attributes.at("d"))[0].size(), 5u);
}

TEST(Reactions, ArrowsLabelledWithPositiveMagnitudesAndSignedValues) {
    Fixture f;
    const auto all = test::elements(reactions_picture(f.p.geometry, f.u, 1, f.p.cases[0].results));
    struct Want {
        const char* kind;
        const char* joint;
        double value;
        const char* text;
    };
    const Want want[] = {{"reaction-y", "1", 3000, "3000 kgf"},
                         {"reaction-y", "2", 3000, "3000 kgf"},
                         {"reaction-moment", "1", 3000, "3000 kgf·m"},
                         {"reaction-moment", "2", -3000, "3000 kgf·m"}};
    const auto labels = test::with(all, "class", "value");
    EXPECT_EQ(labels.size(), 4u) << "no label for the zero horizontal reactions";
    for (const Want& w : want) {
        bool found = false;
        for (const Element& e : test::with(labels, "data-kind", w.kind)) {
            if (e.attributes.at("data-joint") == w.joint) {
                found = true;
                EXPECT_NEAR(e.number("data-value"), w.value, 0.5);
                EXPECT_EQ(e.text, w.text);
            }
        }
        EXPECT_TRUE(found) << w.kind << " at joint " << w.joint;
    }
}

TEST(Pictures, TextIsEscapedAndNoScriptIsWritten) {
    Fixture f;
    const ProjectPictures pics = project_pictures(f.p, {std::nullopt, test::fixed_beam_loads()});
    for (const DrawingFile* file : pics.all()) {
        SCOPED_TRACE(file->name);
        EXPECT_EQ(file->text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
        EXPECT_NE(file->text.find("viewBox=\"0 0 1188 840\""), std::string::npos);
        EXPECT_EQ(file->text.find("<script"), std::string::npos);
        EXPECT_NE(file->text.find("FIXED BEAM &lt;TEST&gt; &amp; CO"), std::string::npos);
        EXPECT_EQ(file->text.find("<TEST>"), std::string::npos);
    }
    std::vector<std::string> names;
    for (const DrawingFile* file : pics.all()) names.push_back(file->name);
    const std::vector<std::string> want = {
        "frame.svg",      "loads-DEAD.svg", "deflected-DEAD.svg", "moment-DEAD.svg",
        "shear-DEAD.svg", "axial-DEAD.svg", "reactions-DEAD.svg"};
    EXPECT_EQ(names, want);
}

TEST(LoadsPicture, DistributedLoadLabelledWithItsIntensity) {
    Fixture f;
    LoadFile lf = test::fixed_beam_loads();
    lf.records[0].distributed[0].w2 = 3000;  // a trapezoid from 1000 to 3000
    lf.joints = {{2, 0, -500, 0}};
    const auto all = test::elements(loads_picture(f.p.geometry, f.u, 1, lf));
    std::vector<double> w;
    for (const Element& e : test::with(all, "data-kind", "intensity"))
        w.push_back(e.number("data-value"));
    EXPECT_EQ(w, (std::vector<double>{1000, 3000}));
    const auto joint = test::with(all, "data-kind", "joint-force-y");
    ASSERT_EQ(joint.size(), 1u);
    EXPECT_EQ(joint[0].text, "500 kgf");
    // The arrows' depth follows the intensity: the largest is 14 mm.
    const auto group = test::with(all, "class", "loads");
    ASSERT_EQ(group.size(), 1u);
    EXPECT_NEAR(group[0].number("data-depth-per-intensity") * 3000, 56, 1e-3);
}

}  // namespace
}  // namespace kaldex::drawings

namespace kaldex::drawings {
namespace {

// Where the head of each point-load arrow lands on the beam, in metres from joint 1.
std::vector<double> point_load_positions(const std::string& svg, double span) {
    const auto all = test::elements(svg);
    const auto heads = test::with(all, "class", "load-heads");
    const auto members = test::with(all, "class", "members");
    if (heads.empty() || members.empty()) return {};
    const auto line = test::subpaths(members[0].attributes.at("d"))[0];
    std::vector<double> out;
    for (const auto& head : test::subpaths(heads[0].attributes.at("d"))) {
        out.push_back((head[0].x - line[0].x) / (line[1].x - line[0].x) * span);
    }
    return out;
}

TEST(LoadsPicture, PointLoadsStandWhereTheLoadFileSaysMirroredFromTheOtherEnd) {
    const ProjectResults p = test::fixed_beam();
    struct Case {
        int entry;        // the member entry: negative is mirrored
        bool j_on_right;  // the member entered from right to left
        double want;      // metres from the left end: positions count from the left end, from
                          // the right end for a mirrored entry
    } cases[] = {{1, false, 2}, {-1, false, 4}, {1, true, 2}, {-1, true, 4}};
    for (const Case& c : cases) {
        Geometry g = p.geometry;
        if (c.j_on_right) std::swap(g.members[0].jj, g.members[0].jk);
        LoadFile lf;
        LoadGroupRecord r;
        r.members = {c.entry};
        r.points = {{2.0f, 500.0}};
        lf.records = {r};
        const auto at =
            point_load_positions(loads_picture(g, DrawingUnits{true}, 1, lf), test::kSpan);
        ASSERT_EQ(at.size(), 1u) << c.entry << c.j_on_right;
        // `at` counts from joint JJ (the members' path starts there).
        const double from_left = c.j_on_right ? test::kSpan - at[0] : at[0];
        EXPECT_NEAR(from_left, c.want, 0.01) << c.entry << c.j_on_right;
    }
}

TEST(Pictures, EnglishUnitsOnLabelsAndNotes) {
    const ProjectResults p = test::fixed_beam();
    const FrameStations st = post::case_stations(p, p.cases[0]);
    const DrawingUnits english{false};
    const auto m = test::elements(diagram_picture(p.geometry, english, 1, Diagram::moment, st));
    EXPECT_EQ(test::with(m, "data-kind", "largest")[0].text, "3000 lb·ft");
    const auto d = test::elements(deflection_picture(p.geometry, english, 1, st));
    const auto label = test::with(d, "data-kind", "largest-displacement");
    ASSERT_EQ(label.size(), 1u);
    const double mid = test::kLoad * std::pow(test::kSpan, 4) / (384 * test::kE * test::kInertia);
    EXPECT_NEAR(label[0].number("data-value"), mid * 12, mid * 12 * 1e-3);  // feet to inches
    EXPECT_NE(label[0].text.find(" in"), std::string::npos);
}

}  // namespace
}  // namespace kaldex::drawings
