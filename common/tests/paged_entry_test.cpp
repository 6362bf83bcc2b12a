#include "common/paged_entry.h"

#include <gtest/gtest.h>

#include <map>

#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;
using test::VirtualTerminal;

// A table of N numbers, one field a row at column 20, the row number at column 5.
struct Table {
    Screen& s;
    std::map<int, double> values;
    std::vector<std::pair<int, bool>> entries;
    PagedTable table(int n) {
        PagedTable t;
        t.first = 1;
        t.last = n;
        t.heading = [this] {
            s.erase();
            s.line_at(10, "HEADING");
        };
        t.enter_row = [this](int r, bool correction) {
            entries.push_back({r, correction});
            std::string prefix = std::string(4, ' ') + std::to_string(r);
            prefix.resize(19, ' ');
            s.text(prefix);
            FieldInput in = edit_shown(s, prefix, std::to_string(static_cast<int>(values[r])), 12);
            if (!in.empty()) values[r] = in.value;
            s.cursor_up(1);
            s.text(prefix + std::to_string(static_cast<int>(values[r])));
            s.newline();
        };
        t.confirm_column = 18;
        t.prompt_column = 47;
        t.row_prompt = "JOINT # :";
        return t;
    }
};

// The table of ROWS rows entered from KEYS on a fresh terminal.
struct Entry {
    ProjectFolder folder;
    Config cfg = folder.config();
    VirtualTerminal term;
    Screen s;
    Table tab{s, {}, {}};
    Entry(const std::string& keys, int rows) : term(cfg, keys), s(term, cfg) {
        paged_row_entry(s, tab.table(rows));
    }
};

TEST(PagedRowEntry, TwoPagesWithACorrection) {
    // Page 1: rows 1..10, then N, row 3 corrected to 33, then Y. Page 2: rows 11, 12, Y.
    std::string keys;
    for (int r = 1; r <= 10; ++r) keys += std::to_string(r) + "\r";
    keys += "N3\r33\rY";
    keys += "11\r12\rY";
    Entry e(keys, 12);
    EXPECT_EQ(e.tab.values[3], 33);
    EXPECT_EQ(e.tab.values[12], 12);
    EXPECT_EQ(e.tab.entries[10], (std::pair<int, bool>{3, true}));
    EXPECT_EQ(e.term.erases(), 2);
    EXPECT_EQ(e.term.keys_left(), 0u);
}

TEST(PagedRowEntry, CorrectedRowIsRewrittenOnItsOwnLine) {
    Entry e("1\r2\r3\rN2\r22\rY", 3);
    // Heading on row 1, rows 1..3 on screen rows 2..4, rule on row 6.
    EXPECT_EQ(e.term.at(3, 20, 2), "22");
    EXPECT_EQ(e.term.at(6, 11, 5), "_____");
    EXPECT_EQ(e.term.at(8, 18, 19), "All Right (Y/N) : Y");
}

TEST(PagedRowEntry, RowOutsideThePageIsRefusedWithTheBell) {
    Entry e("1\r2\rN\r9\r1\r5\rY", 2);
    EXPECT_EQ(e.term.bells(), 2);  // empty entry, then 9
    EXPECT_EQ(e.tab.values[1], 5);
}

TEST(PagedRowEntry, SingleRowPageCorrectsThatRowDirectly) {
    Entry e("4\rN7\rY", 1);
    EXPECT_EQ(e.tab.values[1], 7);
}

}  // namespace
}  // namespace kaldex
