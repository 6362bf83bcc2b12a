// The printed member blocks: page fitting, the value formats and the markers that stand in for
// a design that cannot be made.
#include "envelope/envelope_report.h"

#include <gtest/gtest.h>

#include "envelope_fixture.h"

namespace kaldex::envelope {
namespace {

MemberBlock beam(int m, bool rectangular, bool designed) {
    MemberBlock b;
    b.member = m;
    b.joint_j = m;
    b.joint_k = m + 1;
    b.rectangular = rectangular;
    b.b = 30;
    b.h = 60;
    b.length = 8;
    if (designed) {
        std::array<StationDesign, kDesignStations> d{};
        for (StationDesign& s : d) s.stirrups = {" N.R ", " N.R "};
        b.design = d;
    }
    return b;
}

struct Page {
    std::vector<int> members;
    bool ends_with_separator = false;
};

// The members printed on each page, and whether the page's last line is a separator.
std::vector<Page> pages(const std::string& printed) {
    std::vector<Page> out;
    for (const std::string& line : test::printed_lines(printed)) {
        if (line.rfind("<FF>", 0) == 0) out.emplace_back();
        if (line.find("MEMBER #:") != std::string::npos) {
            out.back().members.push_back(std::stoi(line.substr(18, 3)));
        }
        out.back().ends_with_separator = line == std::string(78, '=');
    }
    return out;
}

struct FitCase {
    const char* what;
    bool design_mode;
    // Per block: rectangular, designed.
    std::vector<std::pair<bool, bool>> blocks;
    std::vector<std::vector<int>> want;
    bool first_page_separator;  // only while the page has room (line counter below 61)
};

class PageFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PageFit, BlocksAreNeverSplit) {
    const FitCase& c = GetParam();
    CapturePrinter printer;
    EnvelopeReport report(printer, "P", "D", UnitFactors{}, c.design_mode);
    int m = 0;
    for (auto [rectangular, designed] : c.blocks) report.member(beam(++m, rectangular, designed));
    std::vector<Page> got = pages(printer.out);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t p = 0; p < got.size(); ++p) EXPECT_EQ(got[p].members, c.want[p]) << c.what;
    EXPECT_EQ(got[0].ends_with_separator, c.first_page_separator) << c.what;
}

const std::pair<bool, bool> kEnvelopeOnly{true, false}, kDesigned{true, true}, kOther{false, false};

INSTANTIATE_TEST_SUITE_P(
    Table, PageFit,
    ::testing::Values(
        // Header to line 8, then 9 lines a block: 17, 26, ..., 62.
        FitCase{"mode E: six blocks a page",
                false,
                std::vector(7, kEnvelopeOnly),
                {{1, 2, 3, 4, 5, 6}, {7}},
                false},
        // 18 lines a design block: 26, 44, 62.
        FitCase{"design: three blocks a page",
                true,
                std::vector(4, kDesigned),
                {{1, 2, 3}, {4}},
                false},
        FitCase{"design with other sections",
                true,
                {kDesigned, kDesigned, kOther, kOther, kDesigned},
                {{1, 2, 3, 4}, {5}},
                false},
        // A rectangular member that cannot be designed still reserves 18 lines: at line 53 it
        // opens a new page although its 9 lines would fit.
        FitCase{"design mode, sections too shallow",
                true,
                {kDesigned, kDesigned, kEnvelopeOnly, kEnvelopeOnly},
                {{1, 2, 3}, {4}},
                true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EnvelopeValue, SwitchesToAnExponentFromTenMillion) {
    EXPECT_EQ(envelope_value(9999999), "9999999");
    EXPECT_EQ(envelope_value(10000000), "1.0E+07");
    EXPECT_EQ(envelope_value(1.23456792e8f), "1.2E+08");
    EXPECT_EQ(envelope_value(-0.0f), "      0");
}

// The lines of one block after the page header.
std::vector<std::string> block_lines(const MemberBlock& b, bool design_mode) {
    CapturePrinter printer;
    EnvelopeReport report(printer, "P", "D", UnitFactors{}, design_mode);
    report.member(b);
    std::vector<std::string> lines = test::printed_lines(printer.out);
    return {lines.begin() + 9, lines.end()};
}

TEST(Markers, NoValidCombinationReplacesTheRows) {
    MemberBlock b = beam(1, true, false);
    b.no_combination = true;
    std::vector<std::string> lines = block_lines(b, true);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "         *** NO VALID LOAD COMBINATION ***");
    EXPECT_EQ(lines[5], std::string(78, '='));
}

TEST(Markers, DesignFaultFollowsTheEnvelopes) {
    MemberBlock b = beam(1, true, false);
    b.design_fault = "fy <= 0";
    std::vector<std::string> lines = block_lines(b, true);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[7].substr(0, 2), "Vu");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "         *** NO DESIGN : fy <= 0 ***");
}

TEST(Markers, UnknownCompressionSteelShownInItsStation) {
    MemberBlock b = beam(1, true, true);
    (*b.design)[1].steel.top = {0, false};
    (*b.design)[1].steel.bottom = {12.345f, true};
    std::vector<std::string> lines = block_lines(b, true);
    EXPECT_EQ(lines[9],
              "As-       0.00  f's<=0    0.00    0.00    0.00    0.00    0.00    0.00    0.00");
    EXPECT_EQ(lines[10],
              "As+       0.00   12.35    0.00    0.00    0.00    0.00    0.00    0.00    0.00");
}

}  // namespace
}  // namespace kaldex::envelope
