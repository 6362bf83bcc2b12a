// Page breaks of the printed results: how many entries a page holds, the header and column
// heading on every continuation page, and where a member-load block goes.
#include "reports/results_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "common/printer.h"
#include "reports/results_member_loads.h"
#include "reports/results_sections.h"

using namespace kaldex::reports;

namespace kaldex::results {
namespace {

// Member m runs from joint m to m + 1, so there is one member fewer than joints. A restraint on
// every joint makes the support list as long as the joint list: chain(50) gives 50 support
// entries.
ReportGeometry chain(int joints) {
    ReportGeometry g;
    g.name = "CHAIN";
    g.date = "DATE";
    g.nj = joints;
    g.nm = joints - 1;
    for (int m = 1; m < joints; ++m) g.member_joints.push_back({m, m + 1});
    for (int j = 1; j <= joints; ++j) g.restraint_joints.push_back(j);
    return g;
}

// Sized from g so that each joint and member number has a stored entry; the values do not matter,
// as the tests read entry numbers.
ResultsFile zero_results(const ReportGeometry& g) {
    ResultsFile r;
    r.joints.assign(g.nj, SixValues{});
    r.reactions.assign(g.nj, SixValues{});
    r.members.assign(g.nm, SixValues{});
    return r;
}

// Keeps empty parts, also the one after a closing separator: a text of two lines that each end in
// a newline gives three parts. An empty text gives one empty part, so front() in pages_of has
// something to read.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// A string of blanks becomes empty: the first erase removes everything, and the second gets npos +
// 1, which wraps to 0. The list test relies on this to recognise a line without an entry number.
std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct Page {
    std::vector<std::string> lines;
};
// Pages as printed: the text before the first form feed must be empty.
std::vector<Page> pages_of(const std::string& printed) {
    std::vector<std::string> parts = split(printed, '\f');
    EXPECT_EQ(parts.front(), "") << "output before the first page header";
    std::vector<Page> pages;
    for (std::size_t i = 1; i < parts.size(); ++i) pages.push_back({split(parts[i], '\n')});
    return pages;
}

// A list long enough to break across pages. per_page gives the entries expected on each page in
// turn and must add up to count. number_column counts from 1 and also tells member lists (11) from
// joint lists (16).
struct ListCase {
    const char* name;
    const char* title;  // heading repeated on every page
    int count;          // entries in the list
    int number_column;  // where the entry number stands
    std::function<void(ResultsPages&, const ReportGeometry&, const ResultsFile&)> print;
    std::vector<int> per_page;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class LongList : public ::testing::TestWithParam<ListCase> {};

TEST_P(LongList, FillsEachPageAndRepeatsHeaderAndHeading) {
    const ListCase& c = GetParam();
    const bool members = c.number_column == 11;
    // The chain needs one joint more than members: 60 members take 61 joints.
    const ReportGeometry g = chain(members ? c.count + 1 : c.count);
    const ResultsFile r = zero_results(g);
    CapturePrinter printer;
    ResultsPages pages(printer, g.name, g.date);
    pages.start_case("[  DEAD LOAD ]");
    c.print(pages, g, r);

    std::vector<Page> printed = pages_of(printer.out);
    std::vector<int> per_page, numbers;
    for (const Page& p : printed) {
        ASSERT_GT(p.lines.size(), 12u);
        EXPECT_EQ(p.lines[0], std::string(9, ' ') + std::string(62, '*'));
        EXPECT_EQ(trimmed(p.lines[4]), "CHAIN");
        EXPECT_NE(p.lines[5].find("CASE --> [  DEAD LOAD ]"), std::string::npos);
        EXPECT_EQ(trimmed(p.lines[8]), c.title);
        int entries = 0;
        for (std::size_t i = 12; i < p.lines.size(); ++i) {
            const std::string& l = p.lines[i];
            // Skips lines too short to hold the three characters of the number, such as the empty
            // part after the last newline. Column 11 is read from index 10 to 12.
            if (l.size() < static_cast<std::size_t>(c.number_column + 2)) continue;
            std::string number = trimmed(l.substr(c.number_column - 1, 3));
            if (number.empty()) continue;  // the end K line of a member
            numbers.push_back(std::stoi(number));
            ++entries;
        }
        per_page.push_back(entries);
    }
    EXPECT_EQ(per_page, c.per_page);
    // Every entry once, in order, across the page breaks.
    ASSERT_EQ(static_cast<int>(numbers.size()), c.count);
    for (int k = 0; k < c.count; ++k) EXPECT_EQ(numbers[k], k + 1);
}

std::vector<JointLoad> joint_loads(int n) {
    std::vector<JointLoad> loads;
    for (int j = 1; j <= n; ++j) loads.push_back({j, 1, 2, 3});
    return loads;
}

// Each section printed for its long list.
void joint_loads_section(ResultsPages& p, const ReportGeometry&, const ResultsFile&) {
    print_joint_loads(p, joint_loads(100));
}
void displacements_section(ResultsPages& p, const ReportGeometry& g, const ResultsFile& r) {
    print_displacements(p, g, r, 100);
}
void support_actions_section(ResultsPages& p, const ReportGeometry& g, const ResultsFile& r) {
    print_support_actions(p, g, r);
}
void end_actions_section(ResultsPages& p, const ReportGeometry& g, const ResultsFile& r) {
    print_end_actions(p, g, r);
}
// The flags are looked up by member number, so element 0 is unused and the vector needs g.nm + 1
// elements. All are true so that no member is filtered out.
void fixed_end_actions_section(ResultsPages& p, const ReportGeometry& g, const ResultsFile&) {
    FixedEndFile fea;
    fea.fixed_end.assign(g.nm, SixValues{});
    print_fixed_end_actions(p, g, fea, std::vector<bool>(g.nm + 1, true));
}

// A new page leaves the counter at 11, six lines of header and five of heading, and is full at 60.
// One-line entries fit 49 times (11 + 49 = 60), so 100 joint loads split into 49, 49 and 2. A
// member takes two lines: after 24 members the counter is 59, still below 60, so a 25th is printed
// and the page ends at 61.
INSTANTIATE_TEST_SUITE_P(
    Sections, LongList,
    ::testing::Values(
        ListCase{"JointLoads", "JOINT LOADS", 100, 16, joint_loads_section, {49, 49, 2}},
        ListCase{
            "Displacements", "JOINT DISPLACEMENTS", 99, 16, displacements_section, {49, 49, 1}},
        ListCase{"SupportActions", "SUPPORT ACTIONS", 50, 16, support_actions_section, {49, 1}},
        ListCase{"EndActions", "MEMBER END-ACTIONS", 60, 11, end_actions_section, {25, 25, 10}},
        ListCase{"FixedEndActions",
                 "MEMBER FIXED END-ACTIONS",
                 26,
                 11,
                 fixed_end_actions_section,
                 {25, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(SectionStart, FollowsOnThePageWhileItsHeadingFits) {
    // The heading needs 5 lines: at 56 it still fits, at 57 the section goes to a new page.
    for (auto [lines, new_page] : {std::pair{56, false}, {57, true}}) {
        CapturePrinter printer;
        ResultsPages pages(printer, "P", "D");
        pages.start_case("[  DEAD LOAD ]");
        // The counter starts full, so check() opens the first page; count() then moves the counter
        // to exactly the line under test without printing.
        pages.check();
        pages.count(lines - pages.lines());
        pages.begin_section(Section::end_actions);
        // Starting at 1 skips the form feed that opened the first page.
        const bool broke = printer.out.find('\f', 1) != std::string::npos;
        EXPECT_EQ(broke, new_page) << "at line " << lines;
        // On the same page 56 + 5 gives 61; a new page restarts at 6 and ends at 11.
        EXPECT_EQ(pages.lines(), new_page ? 11 : lines + 5);
        // A forced page carries the header alone before the section's own heading.
        const std::size_t title = printer.out.rfind("MEMBER END-ACTIONS");
        EXPECT_EQ(printer.out.find("MEMBER END-ACTIONS"), title) << "heading printed twice";
    }
}

// Each distributed load adds one row to the block; zero rows make a record without loads.
LoadGroupRecord record_with_rows(int first_member, int rows) {
    LoadGroupRecord r;
    r.members = {first_member};
    for (int k = 0; k < rows; ++k) r.distributed.push_back({1, 1, 0, 1});
    return r;
}

// A block needs its 10 lines plus one per load row; it goes to a new page unless it ends by
// line 62.
TEST(MemberLoadBlocks, StartANewPageWhenTheyDoNotFit) {
    struct Fit {
        int rows;
        int blocks_on_first_page;
    };
    // Blocks of 10 + rows lines follow the six header lines. Four rows give 6 + 4 x 14 = 62, an
    // exact fit; with five rows three blocks reach 51 and a fourth would end at 66. Eight blocks
    // overflow a page even with one row each: 6 + 8 x 11 = 94.
    for (Fit f : {Fit{1, 5}, Fit{4, 4}, Fit{5, 3}, Fit{10, 2}}) {
        std::vector<LoadGroupRecord> records;
        for (int m = 1; m <= 8; ++m) records.push_back(record_with_rows(m, f.rows));
        CapturePrinter printer;
        ResultsPages pages(printer, "P", "D");
        pages.start_case("[  DEAD LOAD ]");
        print_member_loads(pages, records, false, 0);
        std::vector<Page> printed = pages_of(printer.out);
        ASSERT_GE(printed.size(), 2u);
        int blocks = 0;
        for (const std::string& l : printed[0].lines)
            blocks += l.find("GROUP # :") != std::string::npos;
        EXPECT_EQ(blocks, f.blocks_on_first_page) << f.rows << " rows a block";
    }
}

TEST(MemberLoadBlocks, RecordsStartingWithTheSameMemberShareAGroupNumber) {
    struct Numbering {
        std::vector<int> first_members;
        std::vector<bool> empty;  // a record without loads prints nothing
        std::vector<int> groups;  // numbers printed, in order
    };
    // Numbers follow runs, not members: in 3, 3, 5, 3 the last record gets group 3 because 5
    // interrupts the run. An empty record neither takes a number nor breaks a run, so in the last
    // case the two records of member 3 share group 1 across the empty 5.
    const Numbering cases[] = {
        {{3, 3, 5, 3}, {false, false, false, false}, {1, 1, 2, 3}},
        {{3, 3, 4}, {true, false, false}, {1, 2}},
        {{3, 5, 3}, {false, true, false}, {1, 1}},
    };
    for (const Numbering& n : cases) {
        std::vector<LoadGroupRecord> records;
        for (std::size_t i = 0; i < n.first_members.size(); ++i) {
            records.push_back(record_with_rows(n.first_members[i], n.empty[i] ? 0 : 1));
        }
        CapturePrinter printer;
        ResultsPages pages(printer, "P", "D");
        pages.start_case("[  DEAD LOAD ]");
        print_member_loads(pages, records, false, 0);
        std::vector<int> groups;
        std::regex number("GROUP # : (\\d+) ");
        for (std::sregex_iterator it(printer.out.begin(), printer.out.end(), number), end;
             it != end; ++it) {
            groups.push_back(std::stoi((*it)[1]));
        }
        EXPECT_EQ(groups, n.groups);
    }
}

TEST(MemberLoadBlocks, MemberListIsCentredOnSeventyNineColumns) {
    struct Centring {
        std::vector<int> members;
        int first_column;  // where the first four-position entry starts
    };
    std::vector<int> fifteen;
    for (int m = 1; m <= 15; ++m) fifteen.push_back(m == 1 ? m : -m);
    for (const Centring& c : {Centring{{7}, 37}, Centring{{7, -8}, 34}, Centring{fifteen, 2}}) {
        const std::string line = centred_member_line(c.members);
        std::string expected(static_cast<std::size_t>(c.first_column - 1), ' ');
        // Each number is right-aligned in four positions and followed by a blank. The padding is
        // unsigned, so a number may have at most four characters; -15 takes three.
        for (int m : c.members) {
            std::string n = std::to_string(m);
            expected += std::string(4 - n.size(), ' ') + n + " ";
        }
        EXPECT_EQ(line.substr(0, expected.size()), expected);
        EXPECT_EQ(line.find_first_not_of(' ', expected.size()), std::string::npos);
    }
}

}  // namespace
}  // namespace kaldex::results
