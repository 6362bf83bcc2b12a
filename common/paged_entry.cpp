/*
 * Enters a table in pages of up to ten rows, looping on each page's confirmation and re-entering
 * single rows until the answer is Y.
 */
#include "paged_entry.h"

namespace kaldex {

int row_to_correct(Screen& s, const PagedTable& t, int p, int r, int reopen) {
    for (;;) {
        s.cursor_up(1);
        s.at(t.confirm_column, "All Right (Y/N) : N");
        s.at(t.prompt_column, t.row_prompt);
        FieldInput in = s.field(3);
        int n = in.empty() ? reopen : in.whole();
        if (n >= p && n <= r) return n;
        s.bell();
    }
}

void paged_row_entry(Screen& s, const PagedTable& t) {
    int p = t.first;
    for (int r = p; r <= t.last; ++r) {
        if (r == p) t.heading();
        t.enter_row(r, false);
        if (r - p != 9 && r != t.last) continue;
        s.newline();
        s.rule('_', t.rule_length, t.rule_column);
        s.newline();
        for (;;) {
            s.blanks(78);
            s.newline();
            s.cursor_up(1);
            if (s.all_right(t.confirm_column) == 'Y') break;
            int n = p == r ? r : row_to_correct(s, t, p, r);
            // Rows are taken to stand one line apart: correcting row 3 of page 1 to 10 climbs 12
            // lines, and afterwards the cursor goes down 10.
            s.cursor_up(r - n + 5);
            t.enter_row(n, true);
            s.cursor_down(r - n + 3);
        }
        p += 10;
    }
}

}  // namespace kaldex
