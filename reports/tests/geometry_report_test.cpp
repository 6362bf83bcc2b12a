// The printed geometry report against hand-worked pages, its screen and its hand-over.
#include "reports/geometry_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/errors.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

using namespace kaldex::reports;

namespace kaldex {
namespace {

const std::string kData = "reports/testdata/geometry_report/";

// Record 7: byte 2 the cover page, byte 4 the hand-over to the sketch.
ConfigRecord report_options(int cover, int sketch) {
    return {0, static_cast<std::uint8_t>(cover), 0, static_cast<std::uint8_t>(sketch), 0};
}

struct Project {
    test::ProjectFolder folder;
    Project(const std::string& fixture, int units, int cover, int sketch) : folder(units) {
        folder.copy_data(kData + fixture + "_GEOMETRY.DAT", "GEOMETRY.DAT");
        folder.set_record(record::kGeometryReport, report_options(cover, sketch));
    }
};

struct PagesCase {
    const char* fixture;
    int units;
    bool cover;
    int form_feeds;  // the cover page and every report page start with one
};

class GeometryReportPages : public testing::TestWithParam<PagesCase> {};

TEST_P(GeometryReportPages, MatchHandWorkedPages) {
    const PagesCase& c = GetParam();
    Project p(c.fixture, c.units, c.cover ? 1 : 0, 0);
    test::VirtualTerminal term(p.folder.config());
    const test::Run r = test::run(geometry_report, p.folder, term);

    EXPECT_EQ(r.next, "MENU");
    EXPECT_EQ(std::count(r.printed.begin(), r.printed.end(), '\f'), c.form_feeds);
    const std::vector<std::string> want = test::source_lines(kData + c.fixture + "_pages.txt");
    const std::vector<std::string> got = test::text_lines(r.printed);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<no line>";
        const std::string g = i < got.size() ? got[i] : "<no line>";
        EXPECT_EQ(g, w) << "printed line " << i + 1;
    }
    EXPECT_EQ(r.printed.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Projects, GeometryReportPages,
    testing::Values(
        // Portal frame, metric, cover page; only rectangular sections (table at 30/40).
        PagesCase{"portal", 1, true, 2},
        // Gable frame, English units table and headings; both kinds of section (3/14 and
        // 34/52), pinned members; odd-length name and date centred with the half upwards.
        PagesCase{"shed", 2, true, 2},
        // No cover: the report opens with the page header. 89 joints run over two pages
        // (44 and 45); the types, member and pinned headings are forced onto new pages, the
        // restraint heading fits exactly and its list runs over.
        PagesCase{"chain89", 1, false, 7},
        // Only other sections (22/39); headings that fit exactly at 62 and 61 stay on the
        // page, the one at 61 for the types does not.
        PagesCase{"boundaries", 1, false, 5}),
    [](const testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.fixture); });

TEST(GeometryReport, ScreenShowsTitleAndCentredProject) {
    Project p("shed", 2, 0, 0);
    test::VirtualTerminal term(p.folder.config());
    test::run(geometry_report, p.folder, term);
    EXPECT_EQ(term.erases(), 1);
    EXPECT_EQ(term.row(1), std::string(79, '=') + " ");
    EXPECT_EQ(term.at(2, 15, 51), "*** PRINTING GEOMETRY OF PLANE FRAMED STRUCTURE ***");
    EXPECT_EQ(term.row(3), term.row(1));
    EXPECT_EQ(term.at(4, 12, 20), "'KALDEX' Version 1.1");
    EXPECT_EQ(term.at(7, 37, 7), "PROJECT");
    EXPECT_EQ(term.at(8, 37, 7), "=======");
    // 15 characters: round(22.5) = 23 blanks after the bar at column 10.
    EXPECT_EQ(term.at(9, 10, 62),
              "|" + std::string(23, ' ') + "SHED FRAME NO 2" + std::string(22, ' ') + "|");
}

struct HandOverCase {
    int sketch_byte;
    const char* next;
};

class GeometryReportHandOver : public testing::TestWithParam<HandOverCase> {};

// Only the value 1 asks for the sketch; before the hand-over the screen is erased and the
// page is ejected with a form feed line.
TEST_P(GeometryReportHandOver, SketchOptionChoosesNextProgram) {
    const HandOverCase& c = GetParam();
    Project p("portal", 1, 0, c.sketch_byte);
    test::VirtualTerminal term(p.folder.config());
    const test::Run r = test::run(geometry_report, p.folder, term);
    EXPECT_EQ(r.next, c.next);
    const std::string report = test::source_data(kData + "portal_pages.txt");
    const std::string body = report.substr(report.find('\f', 1));  // without the cover
    const bool sketch = std::string(c.next) == "KALDEX10";
    EXPECT_EQ(r.printed, sketch ? body + "\f\n" : body);
    EXPECT_EQ(term.erases(), sketch ? 2 : 1);
    if (sketch) {
        EXPECT_FALSE(term.shows("PROJECT"));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, GeometryReportHandOver,
                         testing::Values(HandOverCase{1, "KALDEX10"}, HandOverCase{0, "MENU"},
                                         HandOverCase{2, "MENU"}));

// A damaged geometry file stops the report before anything reaches the printer.
TEST(GeometryReport, DamagedGeometryPrintsNothing) {
    for (const std::string& contents : {std::string(), std::string("NAME\nDATE\n 3  4 ")}) {
        test::ProjectFolder folder;
        if (!contents.empty()) folder.write("B/GEOMETRY.DAT", contents);
        test::VirtualTerminal term(folder.config());
        CapturePrinter printer;
        ConfigFile file = ConfigFile::load(folder.root());
        Environment env{folder.config(), file, term, printer};
        try {
            geometry_report(env);
            ADD_FAILURE() << "no error for: " << contents;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("GEOMETRY.DAT"), std::string::npos) << e.what();
        }
        EXPECT_EQ(printer.out, "");
    }
}

}  // namespace
}  // namespace kaldex
