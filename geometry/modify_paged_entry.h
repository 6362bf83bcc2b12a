#pragma once
// Paged row entry of the modification screens. A page first shows its stored rows (a new row
// shows only its number); after the page rule the new rows of the page are entered in their own
// lines; then the page is confirmed and any of its rows may be corrected.
#include <functional>
#include <string>

#include "common/paged_entry.h"

namespace kaldex::geometry {

struct StoredPagedTable {
    PagedTable table;                       // heading, rows, rule, confirmation, prompt
    std::function<void(int row)> show_row;  // prints a stored row and ends the line
    std::function<bool(int row)> is_new;    // rows to enter after the page rule
};
void stored_paged_entry(Screen& s, const StoredPagedTable& t);

// The usual paged row entry (every row entered as it comes), except that an empty row number
// at the correction prompt re-opens the row last entered or corrected.
void paged_entry_reopening_last(Screen& s, const PagedTable& t);

}  // namespace kaldex::geometry
