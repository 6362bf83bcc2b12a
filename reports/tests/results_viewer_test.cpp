// KALDEXRV on the virtual terminal: ten lines a page, the pause and section-end prompts with
// their next-section words, "*", Ctrl-C, the values and headings shown, and the cases skipped.
#include "reports/results_viewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/errors.h"
#include "reports/tests/results_fixture.h"

using namespace kaldex::reports;

namespace kaldex::test {
namespace {

const std::string kPromptStart = "Press any key to Continue   [ * --> ";

// A viewer session: the program runs until it hands over or waits for a key it is not given.
struct Session {
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<VirtualTerminal> term;
    std::string next;
    bool waiting = false;

    void start(const std::string& keys) {
        term = std::make_unique<VirtualTerminal>(folder->config(), keys);
        try {
            next = run(results_viewer, *folder, *term).next;
        } catch (const EndOfInput&) {
            waiting = true;
        }
    }
    std::string row(int r) const {
        std::string s = term->row(r);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

// A chain of `joints` joints analysed for the dead load (and the live load when asked).
Session chain_session(int joints, int restrained, const std::string& keys, bool live = false) {
    Session s;
    s.folder = std::make_unique<ProjectFolder>(1);
    write_frame(*s.folder, chain_frame(joints, restrained));
    CaseFiles c;
    c.fixed_end = zero_fixed_end(joints, joints - 1);
    c.results = numbered_results(joints, joints - 1);
    write_case(*s.folder, 1, c);
    if (live) write_case(*s.folder, 2, c);
    report_only(*s.folder, live ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{1});
    s.start(keys);
    return s;
}

struct PageCase {
    const char* name;
    int joints, restrained;
    const char* keys;
    const char* title;   // section heading of the page shown
    int number_column;   // where the entry numbers stand
    int first, count;    // entries on the page
    const char* prompt;  // what follows kPromptStart
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class Paging : public ::testing::TestWithParam<PageCase> {};

TEST_P(Paging, ShowsTenLinesOrFiveMembersThenPrompts) {
    const PageCase& c = GetParam();
    Session s = chain_session(c.joints, c.restrained, c.keys);
    ASSERT_TRUE(s.waiting);
    EXPECT_EQ(s.row(8).substr(s.row(8).find_first_not_of(' ')), c.title);
    const bool members = c.number_column == 11;
    int row = 12;
    for (int k = 0; k < c.count; ++k, row += members ? 2 : 1) {
        EXPECT_EQ(
            s.term->at(row, c.number_column, 3),
            std::string(3 - std::to_string(c.first + k).size(), ' ') + std::to_string(c.first + k))
            << "row " << row;
    }
    EXPECT_EQ(s.row(row), std::string(79, '~')) << "an entry too many or too few";
    EXPECT_EQ(s.row(row + 1), std::string(17, ' ') + kPromptStart + c.prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, Paging,
    ::testing::Values(
        // Ten joints fit one page: the section end follows at once.
        PageCase{"TenJoints", 10, 1, "", "JOINT DISPLACEMENTS", 16, 1, 10, "MEMBERS ]"},
        PageCase{"TenJointsThenMembers", 10, 1, "x", "MEMBER END-ACTIONS", 11, 1, 5, "SUPPORTS]"},
        // Eleven joints: a pause after ten (the word padded to eight), the last on a new page.
        PageCase{"EleventhJointOnANewPage", 11, 1, "x", "JOINT DISPLACEMENTS", 16, 11, 1,
                 "MEMBERS ]"},
        PageCase{"StarSkipsTheRestOfTheSection", 11, 1, "*", "MEMBER END-ACTIONS", 11, 1, 5,
                 "SUPPORTS]"},
        PageCase{"FiveMembersFitOnePage", 6, 1, "x", "MEMBER END-ACTIONS", 11, 1, 5, "SUPPORTS ]"},
        PageCase{"SixthMemberOnANewPage", 7, 1, "xx", "MEMBER END-ACTIONS", 11, 6, 1, "SUPPORTS ]"},
        PageCase{"SupportsPauseAfterTen", 11, 11, "xxxx", "SUPPORT ACTIONS", 8, 1, 10, "Cancel  ]"},
        PageCase{"SupportsEnd", 11, 11, "xxxxx", "SUPPORT ACTIONS", 8, 11, 1, "Cancel ]"},
        // Only joint 1 restrained: the list ends at the last joint, not at the last support.
        PageCase{"OneSupport", 4, 1, "xx", "SUPPORT ACTIONS", 8, 1, 1, "Cancel ]"}),
    [](const auto& info) { return info.param.name; });

TEST(Viewer, LeavesAtCtrlCOrStarAndGoesOnWithAnyOtherKey) {
    struct Leave {
        int joints, restrained;
        const char* keys;
        bool leaves;      // hands over to MENU with no key left over
        bool live_shown;  // the second case's pages came up
    };
    const Leave cases[] = {
        {3, 1, "\x03", true, false},     // at the end of the displacements
        {3, 1, "x\x03", true, false},    // at the end of the end-actions
        {3, 1, "xx\x03", true, false},   // at the end of the support actions
        {11, 1, "\x03", true, false},    // at a pause
        {3, 1, "xx*", true, false},      // "*" after the support actions
        {11, 11, "xxxx*", true, false},  // "*" at a pause in the support actions
        {3, 1, "xxx", false, true},      // any key: the next case
        {3, 1, "xxxxxx", true, true},    // both cases seen to the end
    };
    for (const Leave& c : cases) {
        Session s = chain_session(c.joints, c.restrained, c.keys, true);
        EXPECT_EQ(!s.waiting, c.leaves) << c.keys;
        if (c.leaves) {
            EXPECT_EQ(s.next, "MENU") << c.keys;
            EXPECT_EQ(s.term->keys_left(), 0u) << c.keys;
        }
        EXPECT_EQ(s.term->transcript().find("[  LIVE LOAD ]") != std::string::npos, c.live_shown)
            << c.keys;
    }
}

TEST(Viewer, SectionEndEchoesTheKey) {
    Session star = chain_session(3, 1, "*");
    EXPECT_NE(star.term->transcript().find("MEMBERS ] *\n"), std::string::npos);
    Session other = chain_session(3, 1, "q");
    EXPECT_NE(other.term->transcript().find("MEMBERS ]\n q\n"), std::string::npos);
}

// A screen row from texts placed at their columns, trailing blanks cut.
std::string placed(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row;
    for (const auto& [column, text] : texts) {
        row.resize(static_cast<std::size_t>(column - 1), ' ');
        row += text;
    }
    return row;
}

struct Units {
    int unit_system;
    const char* x;  // joint 2 on the screen
    const char* y;
    std::string support_heading;
};

TEST(Viewer, ShowsValuesInTheEngineersSignsAndUnits) {
    const Units cases[] = {
        {1, "  1.000000", " -1.250000",
         placed({{6, "JOINT #"},
                 {19, "Horizontal F. [Kg]"},
                 {41, "Vertical F. [Kg]"},
                 {61, "Moment  [Kg-mt]"}})},
        {2, "  0.120000", " -0.150000",
         placed({{6, "JOINT #"},
                 {19, "Horizontal F. [lb]"},
                 {41, "Vertical F. [lb]"},
                 {61, "Moment  [lb-ft]"}})},
    };
    for (const Units& u : cases) {
        Session s;
        s.folder = std::make_unique<ProjectFolder>(u.unit_system);
        write_frame(*s.folder, chain_frame(3, 1));
        CaseFiles c;
        c.fixed_end = zero_fixed_end(3, 2);
        c.results = ResultsFile{{{}, {0.01f, 0.0125f, -0.002f}, {}},
                                {{100, -20, 30, -100, 20, -30}, {}},
                                {{5, 60, -7}, {}, {}}};
        write_case(*s.folder, 4, c);
        report_only(*s.folder, {4});

        s.start("");
        EXPECT_EQ(s.row(2), std::string(9, ' ') + std::string(62, '*'));
        EXPECT_EQ(s.row(3), "         |" + std::string(60, ' ') + "|");
        EXPECT_EQ(s.row(5), "         CHAIN");
        EXPECT_EQ(s.row(6),
                  "         12 MARCH 1987" + std::string(26, ' ') + "CASE --> [SEISMIC LOAD]");
        EXPECT_EQ(s.row(10),
                  placed({{14, "JOINT #"}, {32, "X  Disp."}, {47, "Y  Disp."}, {61, "Z  Rot"}}));
        EXPECT_EQ(s.term->at(13, 16, 3), "  2");
        EXPECT_EQ(s.term->at(13, 30, 10), u.x);
        EXPECT_EQ(s.term->at(13, 45, 10), u.y);
        EXPECT_EQ(s.term->at(13, 58, 10), " -0.002000");

        s.start("x");
        // End J: axial and moment negated; end K: shear negated.
        EXPECT_EQ(s.row(12), placed({{11, "  1"},
                                     {23, "  1"},
                                     {32, "      -100"},
                                     {47, "       -20"},
                                     {62, "       -30"}}));
        EXPECT_EQ(
            s.row(13),
            placed({{23, "  2"}, {32, "      -100"}, {47, "       -20"}, {62, "       -30"}}));

        s.start("xx");
        EXPECT_EQ(s.row(10), u.support_heading);
        // Supports: horizontal force and moment negated.
        EXPECT_EQ(s.row(12),
                  placed({{8, "  1"}, {21, "        -5"}, {43, "        60"}, {63, "         7"}}));
    }
}

TEST(Viewer, SkipsCasesWithoutResultsAndReturnsAtOnceWhenNoneRemains) {
    ProjectFolder p(1);
    Geometry g = chain_frame(3, 1);
    g.alpha = 0;
    write_frame(p, g);
    CaseFiles analysed;
    analysed.fixed_end = zero_fixed_end(3, 2);
    analysed.results = numbered_results(3, 2);
    write_case(p, 1, analysed);  // not asked for
    CaseFiles no_fixed_end = analysed;
    no_fixed_end.fixed_end.reset();
    write_case(p, 2, no_fixed_end);  // not analysed
    write_case(p, 5, analysed);      // temperature, but the frame has no thermal coefficient
    report_only(p, {2, 3, 5});
    VirtualTerminal term(p.config());
    EXPECT_EQ(run(results_viewer, p, term).next, "MENU");
    EXPECT_EQ(term.erases(), 0);
}

TEST(Viewer, CaseWithoutResultsFileIsShownAsNotAnalysed) {
    ProjectFolder p(1);
    write_frame(p, chain_frame(3, 1));
    CaseFiles unfinished;
    unfinished.fixed_end = zero_fixed_end(3, 2);
    write_case(p, 1, unfinished);
    CaseFiles analysed = unfinished;
    analysed.results = numbered_results(3, 2);
    write_case(p, 2, analysed);
    report_only(p, {1, 2});

    VirtualTerminal waiting(p.config());
    EXPECT_THROW(run(results_viewer, p, waiting), EndOfInput);
    EXPECT_TRUE(waiting.shows("CASE --> [  DEAD LOAD ]"));
    EXPECT_TRUE(waiting.shows("*** NOT ANALYSED ***"));
    EXPECT_TRUE(waiting.shows(kPromptStart + "Cancel ]"));

    VirtualTerminal next_case(p.config(), "x");
    EXPECT_THROW(run(results_viewer, p, next_case), EndOfInput);
    EXPECT_TRUE(next_case.shows("CASE --> [  LIVE LOAD ]"));
    EXPECT_TRUE(next_case.shows("JOINT DISPLACEMENTS"));
}

TEST(Viewer, ADamagedResultsFileOfAnyCaseStopsItBeforeTheFirstPage) {
    ProjectFolder p(1);
    write_frame(p, chain_frame(3, 1));
    CaseFiles analysed;
    analysed.fixed_end = zero_fixed_end(3, 2);
    analysed.results = numbered_results(3, 2);
    write_case(p, 1, analysed);
    write_case(p, 2, analysed);
    p.write("B/LIVESOLU.DAT", p.read("B/LIVESOLU.DAT").substr(0, 24 * 4));
    report_only(p, {1, 2});
    VirtualTerminal term(p.config());
    try {
        run(results_viewer, p, term);
        FAIL() << "the short results file went unnoticed";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("B:LIVESOLU.DAT", 0), 0u) << e.what();
    }
    EXPECT_FALSE(term.shows("CASE -->"));
}

}  // namespace
}  // namespace kaldex::test
