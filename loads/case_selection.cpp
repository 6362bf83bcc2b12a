/*
 * Draws the screens the load programs share and asks which of the six load cases to work on.
 * select_cases draws the whole screen once, then edits the six flags in place until the user
 * confirms them. Both the first drawing and every redraw of a flag line go through flag_row, so
 * the screen follows the flags array and the position table. The other functions draw on the
 * Screen they are given and keep nothing between calls.
 */
#include "loads/case_selection.h"

#include <string>
#include <string_view>

#include "common/numfmt.h"
#include "common/screen_row.h"

namespace kaldex::loads {

namespace {

// Rows of the selection screen under the banner.
constexpr int kFirstFlagRow = 18, kSecondFlagRow = 20, kConfirmRow = 23;

// Position of one flag: its row, the column of its label and the column of its digit. Entry 0 of
// the table below is a filler that lets case k be found at index k; its row 0 matches neither flag
// row.
struct FlagField {
    int row, label_column, value_column;
};
// Case order 1..6: dead, live, wind on the first line; seismic, temperature, earth below.
constexpr FlagField kFlagFields[7] = {{0, 0, 0},
                                      {kFirstFlagRow, 8, 19},
                                      {kFirstFlagRow, 37, 48},
                                      {kFirstFlagRow, 61, 72},
                                      {kSecondFlagRow, 5, 19},
                                      {kSecondFlagRow, 28, 48},
                                      {kSecondFlagRow, 60, 72}};

// A heading underlined with "~", then the text between bars at columns `left` and `right`.
void titled_box(Screen& s, int heading_column, std::string_view heading, int left,
                std::string_view text, int right) {
    s.line_at(heading_column, heading);
    s.line_at(heading_column, std::string(heading.size(), '~'));
    s.at(left, "|");
    s.text(text);
    s.line_at(right, "|");
}

void banner(Screen& s, const Geometry& g, LoadProgram program) {
    bool input = program == LoadProgram::input;
    if (input) {
        title_banner(s, {.rule_length = 78,
                         .title_column = 15,
                         .title = "*** LOAD DATA INPUT OF PLANE FRAMED STRUCTURES ***",
                         .banner_column = 12});
    } else {
        title_banner(s, {.rule_length = 78,
                         .title_column = 10,
                         .title = "***  LOAD DATA MODIFICATION OF PLANE FRAMED STRUCTURES  ***",
                         .banner_column = 11});
    }
    s.newline();
    // The bars at columns 9 and 70 leave 60 columns for the name, hence the cut at 60; without it
    // a long name would run past the closing bar. The date box works the same way: 22 columns
    // between 26 and 49.
    titled_box(s, 30, "NAME OF PROJECT", 9, g.name.substr(0, 60), 70);
    s.newline();
    titled_box(s, 35, "DATE", 26, g.date.substr(0, 22), 49);
}

Row flag_row(int row, const CaseFlags& flags) {
    Row r;
    for (int k = 1; k <= 6; ++k) {
        if (kFlagFields[k].row != row) continue;
        r.at(kFlagFields[k].label_column, selection_label(k));
        r.at(kFlagFields[k].value_column, free_int(flags[k]));
    }
    return r;
}

}  // namespace

CaseFlags select_cases(Screen& s, const Geometry& g, LoadProgram program) {
    CaseFlags flags{};
    banner(s, g, program);
    s.line_at(33, "TYPES OF LOADS");
    s.line_at(30, "====================");
    s.line_at(30, "[1] = YES , [0] = NO");
    s.rule('_', 78);
    s.newline();
    // This line is printed wherever the cursor has come to, while the editing below goes to
    // kFirstFlagRow. A line added or removed above must therefore be matched in the row constants.
    s.line(flag_row(kFirstFlagRow, flags).text());
    s.newline();
    s.line(flag_row(kSecondFlagRow, flags).text());
    s.rule('_', 78);
    for (;;) {
        for (int k = 1; k <= 6; ++k) {
            const FlagField& f = kFlagFields[k];
            for (;;) {
                FieldInput in = edit_field(s, f.row, flag_row(f.row, flags), f.value_column,
                                           free_int(flags[k]), 1);
                // An empty entry keeps the current flag. A refused number is stored all the same:
                // after a 5 the bell sounds, the field comes back showing 5, and an empty entry is
                // refused again until 0 or 1 is typed.
                if (!in.empty()) flags[k] = in.whole();
                if (flags[k] == 0 || flags[k] == 1) break;
                s.bell();
            }
            print_row(s, f.row, flag_row(f.row, flags).text());
        }
        clear_row(s, kConfirmRow);
        s.move_to(kConfirmRow, 1);
        // With an answer other than Y the round starts again at case 1, and the flags keep what
        // was entered.
        if (s.all_right(31) == 'Y') return flags;
    }
}

void case_head(Screen& s, const std::string& title, int column, const Geometry& g) {
    title_banner(s, {.rule_length = 78,
                     .title_column = column,
                     .title = "*** 'KALDEX' - LOAD CASE : " + title + " ***"});
    s.newline();
    s.at(16, "TOTAL # OF JOINTS");
    s.line_at(46, "TOTAL # OF MEMBERS");
    s.at(16, std::string(17, '~'));
    s.line_at(46, std::string(18, '~'));
    s.at(24, free_int(g.nj()));
    s.line_at(53, free_int(g.nm()));
    s.newline();
}

void notice(Screen& s, int blank_lines, int column, const std::string& text, int blank_after) {
    s.erase();
    s.newline(blank_lines);
    s.line_at(column, text);
    s.newline(blank_after);
    s.pause_briefly();
}

void end_of_session(Screen& s) {
    s.erase();
    s.newline(5);
    s.line_at(29, "*** END OF SESSION ***");
    s.newline();
    s.line_at(29, "*** ACCESSING MENU ***");
}

void show_fault(Screen& s, const std::string& headline, const std::string& detail,
                const std::string& what_next) {
    s.erase();
    s.newline(5);
    s.line_at(16, headline);
    s.newline();
    // Starting at column 3, 76 characters end at column 78, the width of the rules on the other
    // screens.
    s.line_at(3, detail.substr(0, 76));
    s.newline();
    s.at(3, what_next);
    s.cursor_on();
    s.read_key();
    s.cursor_off();
    s.newline();
}

}  // namespace kaldex::loads
