// The design's pictures and report section from the design of the portal of the export's test
// data: every demand of a column and every point of its diagram in its picture, by their numbers.
#include "drawings/aci_design_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

#include "design/design_program.h"
#include "drawings/design_in_units.h"
#include "drawings/interaction_picture.h"
#include "drawings/report_page.h"

namespace kaldex::drawings {
namespace {

namespace fs = std::filesystem;

// Runs the design on a private copy of the portal data and returns its JSON document. The random
// suffix keeps two test processes apart. The copy is deleted before the document is made, so
// design_document has to work from the result in memory.
nlohmann::json portal_design() {
    std::random_device rd;
    const fs::path root =
        fs::temp_directory_path() / ("kaldex-aci-drawings-" + std::to_string(rd()));
    fs::copy(fs::path(KALDEX_SOURCE_DIR) / "export/testdata/portal", root,
             fs::copy_options::recursive);
    std::ostringstream notes;
    const design::ProjectDesign d = design::design_project(startup(root), {}, notes);
    fs::remove_all(root);
    return design::design_document(d, design::DesignUnits(d.project, d.output));
}

// Every value of attribute `name` in the text, in order.
std::vector<std::string> attributes(const std::string& svg, const std::string& name) {
    std::vector<std::string> out;
    // The leading space ties the match to the start of an attribute name, so "role" is not found
    // inside data-role="x". The name goes into the pattern unescaped and must hold no regex
    // operators. The regex is a named variable because the iterator keeps a pointer to it.
    const std::regex re(" " + name + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1]);
    return out;
}

TEST(InteractionPicture, EveryDemandAndTheDiagram) {
    const nlohmann::json doc = portal_design();
    const std::string svg = interaction_picture(doc, 1);
    ASSERT_FALSE(svg.empty());
    // These point into doc, which must stay alive and unchanged until the loop below is done. The
    // loop pairs them with the picture's attributes by position, so both must come in the same
    // order.
    std::vector<const nlohmann::json*> rows;
    for (const nlohmann::json& r : doc["columns"])
        if (r["member"] == 1) rows.push_back(&r);
    const std::vector<std::string> mu = attributes(svg, "data-mu"), pu = attributes(svg, "data-pu");
    ASSERT_EQ(mu.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Six significant digits can be off by 5 parts in a million (1.000005 against 1.00000 or
        // 1.00001), and 1e-5 allows twice that. The added 1e-9 serves a demand of zero.
        EXPECT_NEAR(std::stod(mu[i]), (*rows[i])["mu"].get<double>(),
                    1e-5 * std::abs((*rows[i])["mu"].get<double>()) + 1e-9);
        EXPECT_NEAR(std::stod(pu[i]), (*rows[i])["pu"].get<double>(),
                    1e-5 * std::abs((*rows[i])["pu"].get<double>()) + 1e-9);
    }
    EXPECT_EQ(attributes(svg, "data-points"),
              std::vector<std::string>{std::to_string(doc["diagrams"][0]["points"].size())});
    EXPECT_NE(svg.find("<title>Interaction diagram of member 1</title>"), std::string::npos);
    EXPECT_NE(svg.find("[kN-m]"), std::string::npos);
    EXPECT_TRUE(interaction_picture(doc, 2).empty());  // the beam has none
    // Files are named by member number, not by position: the columns are members 1 and 3, so the
    // second file is interaction-3.svg.
    const auto files = interaction_pictures(doc);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "interaction-1.svg");
    EXPECT_EQ(files[1].first, "interaction-3.svg");
    EXPECT_TRUE(interaction_pictures(nlohmann::json()).empty());  // no current design
}

TEST(AciDesignReport, SectionWithTablesAndDiagrams) {
    const nlohmann::json doc = portal_design();
    const std::string html = aci_design_section(doc);
    // A backward search from position 0 can match only there, so this asserts that the text begins
    // with the section's opening tag.
    EXPECT_EQ(html.rfind("<section id=\"aci-design\">", 0), 0u);
    EXPECT_EQ(attributes(html, "role").size(), 2u);  // one inline picture per column
    std::size_t figures = 0;
    for (std::size_t at = html.find("<figure>"); at != std::string::npos;
         at = html.find("<figure>", at + 1))
        ++figures;
    EXPECT_EQ(figures, 2u);
    for (const char* heading : {"<h3>Members</h3>", "<h3>Beams: the governing station</h3>",
                                "<h3>Deflections</h3>", "<h3>Columns: the governing demand</h3>"})
        EXPECT_NE(html.find(heading), std::string::npos) << heading;
    // An empty document still makes a section.
    EXPECT_NE(aci_design_section(nlohmann::json::object()).find("Design to ACI 318-19"),
              std::string::npos);
}

// The row shown for a member is the one that says why it is not OK, though another station is
// used more by the measure of strength; a member of OK rows shows its most used one.
TEST(AciDesignReport, EachMemberByTheRowThatGovernsIt) {
    // Member 4 has an OK row at 1.0, bars that do not fit at 0.82 and a flexure failure at 0.9;
    // the row at x = 6 must be shown though it is the least used. Member 5 is OK throughout, so
    // 0.97 at x = 0.5 goes before 0.91.
    const nlohmann::json doc = {
        {"beams",
         {{{"member", 4}, {"x", 0.0}, {"utilisation", 1.0}, {"status", "OK"}},
          {{"member", 4}, {"x", 6.0}, {"utilisation", 0.82}, {"status", "bars do not fit"}},
          {{"member", 4}, {"x", 3.0}, {"utilisation", 0.9}, {"status", "flexure fails"}},
          {{"member", 5}, {"x", 0.5}, {"utilisation", 0.97}, {"status", "OK"}},
          {{"member", 5}, {"x", 2.5}, {"utilisation", 0.91}, {"status", "OK"}}}}};
    const std::string html = aci_design_tables(doc);
    // Cutting at the table body keeps the heading cells out of the searches. Without a body, find
    // returns npos and substr throws, which fails the test.
    const std::string shown = html.substr(html.find("<tbody>"));
    EXPECT_NE(shown.find("<td>4</td><td>6</td>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<td>bars do not fit</td>"), std::string::npos);
    EXPECT_EQ(shown.find("<td>flexure fails</td>"), std::string::npos);
    EXPECT_NE(shown.find("<td>5</td><td>0.5</td>"), std::string::npos);
    EXPECT_EQ(shown.find("<td>2.5</td>"), std::string::npos);
}

// A design kept in SI shown in US customary: 1 kN = 0.2248089 kip, 1 kN*m = 0.7375621 kip*ft,
// 1 MPa = 0.1450377 ksi, 1 mm = 1/25.4 in (NIST SP 811, appendix B); the project's units leave
// the design as it is.
TEST(DesignInUnits, EveryValueAndLabelInTheSystemAsked) {
    const nlohmann::json si = portal_design();
    ASSERT_EQ(si["units"], "si");
    EXPECT_EQ(design_in_units(si, UnitSystem::metric, UnitChoice::project), si);
    EXPECT_EQ(design_in_units(si, UnitSystem::metric, UnitChoice::si), si);
    EXPECT_TRUE(design_in_units(nlohmann::json(), UnitSystem::metric, UnitChoice::us).is_null());
    const nlohmann::json us = design_in_units(si, UnitSystem::metric, UnitChoice::us);
    EXPECT_EQ(us["units"], "us");
    EXPECT_EQ(us["labels"]["moment"], "kip-ft");
    EXPECT_EQ(us["labels"]["stress"], "ksi");
    const auto near = [](const nlohmann::json& shown, const nlohmann::json& kept, double factor) {
        // The factors below are rounded to seven decimals: 0.2248089 is good to about 2 parts in
        // ten million, well inside the relative 1e-6.
        EXPECT_NEAR(shown.get<double>(), kept.get<double>() * factor,
                    1e-6 * std::abs(kept.get<double>() * factor) + 1e-12);
    };
    near(us["materials"]["fc"], si["materials"]["fc"], 0.1450377);
    near(us["materials"]["clear_cover"], si["materials"]["clear_cover"], 1 / 25.4);
    ASSERT_FALSE(si["columns"].empty());
    near(us["columns"][0]["pu"], si["columns"][0]["pu"], 0.2248089);
    near(us["columns"][0]["mu"], si["columns"][0]["mu"], 0.7375621);
    // A utilisation is a ratio without a unit, so it must come through unchanged.
    near(us["columns"][0]["utilisation"], si["columns"][0]["utilisation"], 1);
    ASSERT_FALSE(si["beams"].empty());
    // Steel area goes from mm² to in², hence the squared factor: 25.4 × 25.4 = 645.16.
    near(us["beams"][0]["as_required_top"], si["beams"][0]["as_required_top"], 1 / 645.16);
    // A diagram point is a pair, moment first and axial force second, and each half takes its own
    // factor.
    near(us["diagrams"][0]["points"][3][0], si["diagrams"][0]["points"][3][0], 0.7375621);
    near(us["diagrams"][0]["points"][3][1], si["diagrams"][0]["points"][3][1], 0.2248089);
    EXPECT_NE(interaction_picture(us, 1).find("[kip-ft]"), std::string::npos);
    // The document's own units decide whether anything is converted: scaling a force twice would
    // leave 0.0505 where 0.2248 belongs.
    EXPECT_EQ(design_in_units(us, UnitSystem::metric, UnitChoice::us), us);
}

TEST(AciDesignReport, SectionOfTheReportPage) {
    // With no design, neither a body nor a contents entry may be added to the page.
    ReportPage none;
    aci_design_page_section(none, nlohmann::json());
    EXPECT_TRUE(none.body().empty());
    EXPECT_TRUE(none.contents().empty());
    ReportPage page;
    aci_design_page_section(page, portal_design());
    std::vector<std::string> ids;
    for (const TocEntry& e : page.contents()) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"aci-design", "interaction-1", "interaction-3"}));
    EXPECT_NE(page.body().find("<h3>Members</h3>"), std::string::npos);
}

}  // namespace
}  // namespace kaldex::drawings
