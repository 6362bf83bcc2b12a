#pragma once
// Paged row entry: long tables entered ten rows a page, each page confirmed with Y/N and
// corrected row by row.
#include <functional>
#include <string>

#include "screen.h"

namespace kaldex {

struct PagedTable {
    int first = 1;                  // number of the first row
    int last = 1;                   // number of the last row (N)
    std::function<void()> heading;  // erase the screen and draw the table heading
    // Enter row r on the current line; correction = true when it is re-entered from the
    // confirmation (its stored values are the defaults, no proposals).
    std::function<void(int row, bool correction)> enter_row;
    int rule_column = 11;  // page rule of rule_length "_" at rule_column
    int rule_length = 58;
    int confirm_column = 18;  // "All Right (Y/N) : "
    int prompt_column = 47;   // correction prompt column
    std::string row_prompt = "JOINT # :";
};

void paged_row_entry(Screen& s, const PagedTable& t);

// After an "N" to the page p..r: which of its rows to correct, asked at the table's prompt
// until one of them is typed. Enter alone answers `reopen` (0: refused).
int row_to_correct(Screen& s, const PagedTable& t, int p, int r, int reopen = 0);

}  // namespace kaldex
