// The design's pictures and report section from the design of the portal of the export's test
// data: every demand of a column and every point of its diagram in its picture, by their numbers.
#include "drawings/aci_design_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

#include "design/design_program.h"
#include "drawings/interaction_picture.h"
#include "drawings/report_page.h"

namespace kaldex::drawings {
namespace {

namespace fs = std::filesystem;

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
    std::vector<const nlohmann::json*> rows;
    for (const nlohmann::json& r : doc["columns"])
        if (r["member"] == 1) rows.push_back(&r);
    const std::vector<std::string> mu = attributes(svg, "data-mu"), pu = attributes(svg, "data-pu");
    ASSERT_EQ(mu.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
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
    const auto files = interaction_pictures(doc);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "interaction-1.svg");
    EXPECT_EQ(files[1].first, "interaction-3.svg");
    EXPECT_TRUE(interaction_pictures(nlohmann::json()).empty());  // no current design
}

TEST(AciDesignReport, SectionWithTablesAndDiagrams) {
    const nlohmann::json doc = portal_design();
    const std::string html = aci_design_section(doc);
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
    const nlohmann::json doc = {
        {"beams",
         {{{"member", 4}, {"x", 0.0}, {"utilisation", 1.0}, {"status", "OK"}},
          {{"member", 4}, {"x", 6.0}, {"utilisation", 0.82}, {"status", "bars do not fit"}},
          {{"member", 4}, {"x", 3.0}, {"utilisation", 0.9}, {"status", "flexure fails"}},
          {{"member", 5}, {"x", 0.5}, {"utilisation", 0.97}, {"status", "OK"}},
          {{"member", 5}, {"x", 2.5}, {"utilisation", 0.91}, {"status", "OK"}}}}};
    const std::string html = aci_design_tables(doc);
    const std::string shown = html.substr(html.find("<tbody>"));
    EXPECT_NE(shown.find("<td>4</td><td>6</td>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<td>bars do not fit</td>"), std::string::npos);
    EXPECT_EQ(shown.find("<td>flexure fails</td>"), std::string::npos);
    EXPECT_NE(shown.find("<td>5</td><td>0.5</td>"), std::string::npos);
    EXPECT_EQ(shown.find("<td>2.5</td>"), std::string::npos);
}

TEST(AciDesignReport, SectionOfTheReportPage) {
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
