// KALDEXRR on small analysed projects: the printed pages against hand-worked ones, the order
// and page breaks of the sections under the print options, the screen's case lines, and what
// a case without results or with a damaged file does.
#include "reports/results_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "reports/tests/results_fixture.h"

using namespace kaldex::reports;

namespace kaldex::test {
namespace {

// Runs results_report on project folders filled by hand and compares its printout, screen and
// errors with expected ones. The builders fill a CaseFiles, write_case stores it under a case
// number, and report_only picks the numbers to report. The frame, the cases and any options have
// to be in the folder before the program runs. Printed text is judged in two ways: expect_pages
// compares it line by line with a stored page, while outline reduces it to section codes and page
// breaks.
LoadGroupRecord record(std::vector<int> members, bool vertical,
                       std::vector<DistributedLoad> distributed, std::vector<PointLoad> points) {
    LoadGroupRecord r;
    r.members = std::move(members);
    // Exactly one of the two flags is set, so a member loaded both ways needs two records, as
    // member 2 has in dead_case.
    r.vertical_flag = vertical ? 1 : 0;
    r.horizontal_flag = vertical ? 0 : 1;
    r.distributed = std::move(distributed);
    r.points = std::move(points);
    return r;
}

LoadGroupRecord thermal(std::vector<int> members, float tu, float tg) {
    LoadGroupRecord r;
    r.members = std::move(members);
    r.vertical_flag = 0;
    r.horizontal_flag = 1;
    r.thermal = {tu, tg};
    return r;
}

ResultsFile results(std::vector<SixValues> joints, std::vector<SixValues> members,
                    std::vector<SixValues> reactions) {
    return {std::move(joints), std::move(members), std::move(reactions)};
}

// Dead load: joint loads, member loads of every kind (an inclined pair sharing a group, a
// point load alone, a record without loads), results chosen to show every sign rule.
CaseFiles dead_case() {
    CaseFiles c;
    LoadFile lf;
    lf.iv = lf.ih = 1;
    lf.joints = {{2, 1000, -2000, 0}, {3, 0, 500, -250}};
    lf.records = {
        record({1}, false, {{600, 600, 0, 3}}, {}),
        record({2}, true, {{1500, 1500, 0, 4}}, {{2, 3000}}),
        record({2}, false, {{200, 0, 0, 3}}, {}),
        record({3}, true, {}, {{1.5f, 2500.25}}),
        record({4}, true, {}, {}),
        record({4}, false, {{0, 800, 1, 6}}, {}),
    };
    c.loads = lf;
    c.loaded_members = {1, 2, 3, 4};
    FixedEndFile e = zero_fixed_end(5, 4);
    // One row per member, three values for each end. Row 1 agrees with a uniform load of 600 over
    // a span of 3: 600 * 3 / 2 = 900 for each end force and 600 * 9 / 12 = 450 for the moments, of
    // opposite sign at the two ends.
    e.fixed_end = {{0, 900, 450, 0, 900, -450},
                   {-960, 4500, 3000, 960, 4500, -3000},
                   {0, 1250.1f, 1406.3f, 0, 1249.9f, -468.8f},
                   {0, -1440, -1600, 0, -960, 1066.7f}};
    c.fixed_end = e;
    // Five joints, four members and five reactions, matching zero_fixed_end(5, 4). Only joints 1
    // and 5 have reactions, and they are the joints with zero displacement.
    c.results = results({{0, 0, 0},
                         {0.0034f, -0.0008f, -0.00125f},
                         {0.0031f, 0.0125f, 0.000425f},
                         {0.00295f, -0.0002f, 0.0003f},
                         {0, 0, 0}},
                        {{9200, -1266.3f, -1684.7f, -9200, 1266.3f, -3381.6f},
                         {1266, 7200, 3381.6f, -1266, 7200, -3381.6f},
                         {0, 2500, 1875.2f, 0, 0, -0.4f},
                         {9200, 1266.3f, 1684.7f, -9200, -1266.3f, 3381.6f}},
                        {{1266.3f, 9200, -1684.7f}, {}, {}, {}, {-1266.3f, 9200, 1684.7f}});
    return c;
}

CaseFiles temperature_case() {
    CaseFiles c;
    LoadFile lf;
    // The group lists member 4 as -4, and its fixed-end row below is row 1 with the signs turned.
    // Member 3 keeps the ratio of member 1: 20 gives -50, so -10 gives 25.
    lf.records = {thermal({1, -4}, 20, 5), thermal({3}, -10, 0)};
    c.loads = lf;
    c.loaded_members = {1, 4, 3};
    FixedEndFile e = zero_fixed_end(5, 4);
    e.fixed_end = {
        {-50, 0, 125, 50, 0, -125}, {}, {25, 0, 0, -25, 0, 0}, {50, 0, -125, -50, 0, 125}};
    c.fixed_end = e;
    c.results = results(
        {{}, {-0.0005f, 0.0004f, 0.00025f}, {0.001f, -0.0004f, -0.0005f}, {0.0012f, 0, 0}, {}},
        {{41.3f, -6.6f, -259.8f, -41.3f, 6.6f, 233.4f},
         {6.6f, 41.3f, -233.4f, -6.6f, -41.3f, 481.4f},
         {},
         {-41.3f, 6.6f, 507.7f, 41.3f, -6.6f, -481.4f}},
        {{6.6f, 41.3f, -259.8f}, {}, {}, {}, {-6.6f, -41.3f, 507.7f}});
    return c;
}

// Live load: one joint load and no member loads.
CaseFiles live_case() {
    CaseFiles c;
    LoadFile lf;
    lf.joints = {{4, -150.25f, -1200, 75.75f}};
    c.loads = lf;
    c.fixed_end = zero_fixed_end(5, 4);
    // 2e10 has eleven digits before the decimal point, far more than its neighbours, so the stored
    // page also fixes how an oversized value is printed.
    c.results = results({{0, 0, 0},
                         {0.01f, -0.0125f, -0.002f},
                         {0.0125f, 0.0125f, 0.001f},
                         {-0.25f, 0.5f, 0},
                         {0, 0, 0}},
                        {{2e10f, 0, 0, 0, 0, 0},
                         {-500, 250.4f, 1000, 500, -250.4f, -2000},
                         {},
                         {100, -50, 25, -100, 50, -25}},
                        {{-300, 1200, 450}, {}, {}, {}, {300, 0, -450}});
    return c;
}

// The metric project: dead and temperature cases analysed; live reported but not entered;
// wind entered but not analysed; seismic analysed but not asked for.
void metric_project(ProjectFolder& p) {
    write_frame(p, portal_frame());
    write_case(p, 1, dead_case());
    write_case(p, 2, {});
    CaseFiles wind = dead_case();
    // Loads and fixed-end actions stay and only the results go, so the case reads NOT ANALYSED;
    // cases 2 and 6, written with nothing in them, read DOESN'T EXIST.
    wind.results.reset();
    write_case(p, 3, wind);
    write_case(p, 4, dead_case());
    write_case(p, 5, temperature_case());
    write_case(p, 6, {});
    report_only(p, {1, 2, 3, 5, 6});
}

void expect_pages(const std::string& printed, const std::string& expected_file) {
    const std::vector<std::string> got = printed_lines(printed);
    const std::vector<std::string> want = expected_lines(expected_file);
    // The shorter length bounds the loop, so neither list is read past its end; a missing or
    // surplus tail shows up in the count below.
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        ASSERT_EQ(got[i], want[i]) << expected_file << " line " << i + 1;
    }
    EXPECT_EQ(got.size(), want.size()) << expected_file;
}

TEST(ResultsReport, MetricPagesMatchTheHandWorkedOnes) {
    ProjectFolder p(1);
    metric_project(p);
    VirtualTerminal term(p.config());
    test::Run r = run(results_report, p, term);
    EXPECT_EQ(r.next, "MENU");
    expect_pages(r.printed, "metric_report.txt");
}

TEST(ResultsReport, EnglishPagesShowDisplacementsInInches) {
    ProjectFolder p(2);
    write_frame(p, portal_frame());
    write_case(p, 2, live_case());
    report_only(p, {2});
    set_report_options(p, true, false, true);
    VirtualTerminal term(p.config());
    test::Run r = run(results_report, p, term);
    expect_pages(r.printed, "english_report.txt");
}

TEST(ResultsReport, ScreenKeepsOneLinePerReportedCase) {
    ProjectFolder p(1);
    metric_project(p);
    VirtualTerminal term(p.config());
    run(results_report, p, term);

    EXPECT_EQ(term.at(2, 15, 52), "*** PRINTING RESULTS OF PLANE FRAMED STRUCTURES  ***");
    EXPECT_EQ(term.at(6, 37, 7), "PROJECT");
    EXPECT_EQ(term.at(7, 37, 7), "*******");
    // The title is centred between the bars: TEST FRAME has 10 characters, so (60 - 10) / 2 = 25
    // blanks stand on each side. The row is compared at its full 80 columns, trailing blanks
    // included.
    EXPECT_EQ(term.row(8), "         |" + std::string(25, ' ') + "TEST FRAME" +
                               std::string(25, ' ') + "|" + std::string(9, ' '));
    const std::string dead = "    CASE : [  DEAD LOAD ]" + std::string(13, ' ');
    // Rules and case lines alternate from row 10, so the case at place k of the selection, counted
    // from 0, stands on row 11 + 2k: temperature, at place 3, on row 17.
    const std::vector<std::string> rows = {
        std::string(79, '~'),
        dead + "Support Actions",  // wiped clean of the longer names before it
        std::string(79, '~'),
        "    CASE : [  LIVE LOAD ]" + std::string(13, ' ') + "DOESN'T EXIST",
        std::string(79, '~'),
        "    CASE : [  WIND LOAD ]" + std::string(13, ' ') + "NOT ANALYSED",
        std::string(79, '~'),
        "    CASE : [ TEMPERATURE]" + std::string(13, ' ') + "Support Actions",
        std::string(79, '~'),
        "    CASE : [ EARTH LOAD ]" + std::string(13, ' ') + "DOESN'T EXIST",
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::string row = term.row(10 + static_cast<int>(k));
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
        // an empty string.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, rows[k]) << "row " << 10 + k;
    }
    EXPECT_FALSE(term.shows("SEISMIC"));
    EXPECT_FALSE(term.cursor_is_visible());

    // The dead-load line named every section as it was printed.
    const std::string& t = term.transcript();
    std::size_t at = t.find("[  DEAD LOAD ]");
    // Each search starts where the last one matched, so the names have to appear in this order.
    // The blanks after Member End-Actions check the padding that covers the longer Joint
    // Displacements before it.
    for (const char* section :
         {"Joint Loads", "Member Loads", "Fixed-End Moments", "Joint Displacements",
          "Member End-Actions    ", "Support Actions"}) {
        at = t.find(section, at);
        ASSERT_NE(at, std::string::npos) << section;
    }
}

// The printed sections in order: "|" a new page, JL joint loads, ML member loads, FE fixed-end
// actions, DI displacements, EA end-actions, SA support actions.
std::string outline(const std::string& printed) {
    // Member loads have no title here; they are recognised by their group lines instead.
    const std::pair<const char*, const char*> titles[] = {{"JOINT LOADS", "JL"},
                                                          {"MEMBER FIXED END-ACTIONS", "FE"},
                                                          {"JOINT DISPLACEMENTS", "DI"},
                                                          {"MEMBER END-ACTIONS", "EA"},
                                                          {"SUPPORT ACTIONS", "SA"}};
    std::string out;
    // Several groups can share a page but should give one ML, so only the first on a page counts;
    // a form feed clears the flag and the next page can add its own.
    bool blocks_on_page = false;
    for (const std::string& line : printed_lines(printed)) {
        std::string t = line;
        t.erase(0, t.find_first_not_of(' '));
        if (line.rfind("<FF>", 0) == 0) {
            out += out.empty() ? "|" : " |";
            blocks_on_page = false;
        } else if (t.rfind("GROUP # :", 0) == 0 && !blocks_on_page) {
            out += " ML";
            blocks_on_page = true;
        }
        for (auto [title, code] : titles) {
            if (t == title) out += std::string(" ") + code;
        }
    }
    return out;
}

TEST(ResultsReport, PrintOptionsChooseTheSectionsAndWhereTheResultsStart) {
    struct Options {
        bool load_data, fixed_end, displacements;
        const char* outline;  // dead load (joint and member loads), then live (joint loads)
    };
    // Only the dead case shows FE, since the live case has no member loads. With fixed_end on, the
    // live results follow JL on the same page; with it off they start a new one. Without load data
    // each case takes a single page.
    const Options cases[] = {
        {true, true, true, "| JL | ML | FE DI EA SA | JL DI EA SA"},
        {true, false, true, "| JL | ML | DI EA SA | JL | DI EA SA"},
        {false, true, true, "| FE DI EA SA | DI EA SA"},
        {true, true, false, "| JL | ML | FE EA SA | JL EA SA"},
        {false, false, false, "| EA SA | EA SA"},
    };
    for (const Options& o : cases) {
        ProjectFolder p(1);
        write_frame(p, portal_frame());
        write_case(p, 1, dead_case());
        write_case(p, 2, live_case());
        report_only(p, {1, 2});
        set_report_options(p, o.load_data, o.fixed_end, o.displacements);
        VirtualTerminal term(p.config());
        EXPECT_EQ(outline(run(results_report, p, term).printed), o.outline)
            << o.load_data << o.fixed_end << o.displacements;
    }
}

TEST(ResultsReport, TemperatureCaseNeedsAThermalCoefficient) {
    ProjectFolder p(1);
    Geometry g = portal_frame();
    // The case files are complete, so the zero coefficient alone makes the program pass over the
    // case: no page and no case line, yet a normal return to MENU.
    g.alpha = 0;
    write_frame(p, g);
    write_case(p, 5, temperature_case());
    report_only(p, {5});
    VirtualTerminal term(p.config());
    test::Run r = run(results_report, p, term);
    EXPECT_EQ(r.printed, "");
    EXPECT_FALSE(term.shows("CASE :"));
    EXPECT_EQ(r.next, "MENU");
}

// Every case is read and checked before the first line is printed: a damaged file of a later
// case stops the report with the file named and nothing printed, not even the complete cases
// before it.
TEST(ResultsReport, ADamagedFileOfAnyCasePrintsNothing) {
    struct Case {
        const char* what;
        std::function<void(ProjectFolder&)> damage;
        const char* file;
    };
    auto cut = [](const char* name, std::size_t bytes) {
        return [name, bytes](ProjectFolder& p) { p.write(name, p.read(name).substr(0, bytes)); };
    };
    // Files are written under B/ but named B: in the message. The frame has four members, so
    // member 9 in the last list does not exist.
    const Case cases[] = {
        {"load file cut to 30 bytes", cut("B/LIVELOAD.DAT", 30), "B:LIVELOAD.DAT"},
        {"fixed-end actions cut short", cut("B/LIVEEMPO.DAT", 40), "B:LIVEEMPO.DAT"},
        {"results file a record short", cut("B/LIVESOLU.DAT", 24 * 12), "B:LIVESOLU.DAT"},
        {"list of loaded members naming no member",
         [](ProjectFolder& p) { p.write("B/LIVEPUNT.DAT", " 1  9 "); }, "B:LIVEPUNT.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder p(1);
        write_frame(p, portal_frame());
        write_case(p, 1, dead_case());
        write_case(p, 2, dead_case());
        report_only(p, {1, 2});
        // The damage has to follow write_case, which would write the file whole again. Case 1
        // stays intact, so printing that began too early would show.
        c.damage(p);

        // The environment is put together here instead of by run, so that the printer can still be
        // examined after the exception.
        ConfigFile file = ConfigFile::load(p.root());
        VirtualTerminal term(p.config());
        CapturePrinter printer;
        Environment env{startup(p.root(), file), file, term, printer};
        try {
            results_report(env);
            // ADD_FAILURE does not return, so the checks on printer and screen below still run.
            ADD_FAILURE() << "the damage went unnoticed";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.file, 0), 0u) << e.what();
        }
        EXPECT_EQ(printer.out, "");
        EXPECT_FALSE(term.shows("CASE :"));
    }
}

}  // namespace
}  // namespace kaldex::test
