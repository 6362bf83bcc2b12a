/*
 * Lays out the load records of one case as framed blocks, each with its group number and member
 * list above either the thermal values or a table of loads. Room for a whole block is tested
 * before its first line, because nothing inside a block checks the page. The blocks write straight
 * to the printer, so they must also add their lines to the counter in ResultsPages, on which the
 * next test relies.
 */
#include "results_member_loads.h"

#include <algorithm>
#include <cmath>

#include "common/numfmt.h"

namespace kaldex::reports {

namespace {

constexpr const char* kVerticalLabel = "     VERTICAL LOADS";
constexpr const char* kHorizontalLabel = "   HORIZONTAL LOADS";
constexpr const char* kNoLabel = "                   ";

// Prints six lines and leaves them uncounted. The part that follows adds them to its own: 9 for
// the thermal block (6 + 3), 10 for the load table before its rows (6 + 4).
void block_head(Printer& p, int group, const char* label, const std::vector<int>& members) {
    p.line();
    p.rule('*', 79);
    p.at(36, "GROUP # :" + free_int(group));
    p.at(61, label);
    p.line();
    p.rule('~', 79);
    p.line(centred_member_line(members));
    p.rule('~', 79);
}

void thermal_block(ResultsPages& pages, const ThermalLoad& t, float alpha) {
    Printer& p = pages.printer();
    p.line_at(30, "THERMAL C. :" + free_single(alpha));
    p.line();
    p.at(10, "Uniform 'T' Change :" + free_single(t.tu));
    p.at(48, "Linear Gradient 'T'/H :" + free_single(t.tg));
    p.line();
    pages.count(9);
}

void load_rows(ResultsPages& pages, const LoadGroupRecord& r) {
    Printer& p = pages.printer();
    const std::string axis = r.vertical_flag == 1 ? "X" : "Y";
    p.at(26, "# Dist. Loads :" + free_int(static_cast<long>(r.distributed.size())));
    p.at(60, "# Point Loads :" + free_int(static_cast<long>(r.points.size())));
    p.line();
    p.line();
    p.at(2, "ORDER #");
    p.at(16, "Init. W");
    p.at(26, "Final W");
    p.at(36, "Init. " + axis);
    p.at(46, "Final " + axis);
    p.at(60, "Point " + axis);
    p.at(71, "    P ");
    p.line();
    for (int column : {2, 16, 26, 36, 46, 60}) p.at(column, "=======");
    p.at(71, "=========");
    p.line();
    pages.count(10);

    // Row k pairs the k-th distributed load with the k-th point load.
    for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxLoadsPerKind); ++k) {
        DistributedLoad d = k < r.distributed.size() ? r.distributed[k] : DistributedLoad{};
        PointLoad pt = k < r.points.size() ? r.points[k] : PointLoad{};
        // Rows without a load are dropped while k still advances, so the order numbers can have
        // gaps.
        if (d.w1 == 0 && d.w2 == 0 && pt.value == 0) continue;
        p.at(4, free_int(static_cast<long>(k + 1)));
        pages.count(1);
        if (!(d.w1 == 0 && d.w2 == 0)) {
            p.at(16, free_single(d.w1));
            p.at(26, free_single(d.w2));
            p.at(36, free_single(d.a));
            p.at(46, free_single(d.b));
        }
        p.at(58, "");
        if (!(pt.position == 0 && pt.value == 0)) {
            p.at(60, free_single(pt.position));
            p.at(71, free_double(pt.value));
        }
        p.line();
    }
}

}  // namespace

std::string centred_member_line(const std::vector<int>& members) {
    const int n = static_cast<int>(members.size()) - 1;
    // Three members give n = 2 and c0 = (74 - 10) / 2 = 32, so 31 blanks come first. From sixteen
    // members on c0 is negative, and the margin is held at zero because a negative width would
    // wrap to a huge size_t.
    const int c0 = static_cast<int>(std::floor((74 - 5 * n) * 0.5));
    const std::string margin(static_cast<std::size_t>(std::max(c0 - 1, 0)), ' ');
    std::string line = margin;
    for (int m : members) line += hash_format("####", m) + " ";
    return line + "  " + margin;
}

void print_member_loads(ResultsPages& pages, const std::vector<LoadGroupRecord>& records,
                        bool temperature, float alpha) {
    // With no current section, a page break prints the page header alone.
    pages.set_section(Section::none);
    pages.new_page_next();
    pages.check();
    int group = 0, previous_first = 0;
    for (const LoadGroupRecord& r : records) {
        if (!temperature && r.empty_loads()) continue;
        // Needs at least one member in the record. Skipped records leave previous_first as it was;
        // first members 4, 4, 7 give groups 1, 1, 2.
        const int first = r.members.front();
        if (first != previous_first) ++group;
        previous_first = first;

        const int rows = static_cast<int>(std::max(r.distributed.size(), r.points.size()));
        // With 30 lines used, 22 rows still fit (22 + 30 + 10 = 62), while 23 move the block to a
        // new page.
        if (rows + pages.lines() + 10 > ResultsPages::kFull) pages.new_page_next();
        pages.check();

        const char* label = temperature            ? kNoLabel
                            : r.vertical_flag == 1 ? kVerticalLabel
                                                   : kHorizontalLabel;
        block_head(pages.printer(), group, label, r.members);
        if (temperature) {
            thermal_block(pages, r.thermal, alpha);
        } else {
            load_rows(pages, r);
        }
    }
}

}  // namespace kaldex::reports
