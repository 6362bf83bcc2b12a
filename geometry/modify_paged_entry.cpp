/*
 * Runs row entry in pages of ten and lets the engineer correct rows until the page is confirmed.
 * Both entry functions print a page, rule it off and hand it to confirm_page. They share fixed
 * cursor places: the rule two lines under the last row and the confirmation four lines under it.
 */
#include "modify_paged_entry.h"

#include <algorithm>

namespace kaldex::geometry {

namespace {

constexpr int kRowsPerPage = 10;

// The confirmation of the page p..r, with corrections until "Y". The cursor stands on the
// confirmation line (four lines under row r).
void confirm_page(Screen& s, const PagedTable& t, int p, int r, bool reopen_last) {
    int last_touched = r;
    for (;;) {
        s.blanks(78);
        s.newline();
        s.cursor_up(1);
        if (s.all_right(t.confirm_column) == 'Y') return;
        int n = p == r ? r : row_to_correct(s, t, p, r, reopen_last ? last_touched : 0);
        // The answered prompt leaves the cursor five lines under row r, and enter_row leaves it
        // one line under row n. For r = 4 and n = 3 that is 6 up and 4 down, back on the
        // confirmation line.
        s.cursor_up(r - n + 5);
        t.enter_row(n, true);
        s.cursor_down(r - n + 3);
        last_touched = n;
    }
}

void page_rule(Screen& s, const PagedTable& t) {
    s.newline();
    s.rule('_', t.rule_length, t.rule_column);
    s.newline();
}

}  // namespace

void stored_paged_entry(Screen& s, const StoredPagedTable& st) {
    const PagedTable& t = st.table;
    for (int p = t.first; p <= t.last; p += kRowsPerPage) {
        int r = std::min(p + kRowsPerPage - 1, t.last);
        t.heading();
        for (int n = p; n <= r; ++n) st.show_row(n);
        page_rule(s, t);
        for (int n = p; n <= r; ++n) {
            if (!st.is_new(n)) continue;
            s.cursor_up(r - n + 4);
            t.enter_row(n, false);
            s.cursor_down(r - n + 3);
        }
        confirm_page(s, t, p, r, false);
    }
}

void paged_entry_reopening_last(Screen& s, const PagedTable& t) {
    for (int p = t.first; p <= t.last; p += kRowsPerPage) {
        int r = std::min(p + kRowsPerPage - 1, t.last);
        t.heading();
        for (int n = p; n <= r; ++n) t.enter_row(n, false);
        page_rule(s, t);
        confirm_page(s, t, p, r, true);
    }
}

}  // namespace kaldex::geometry
