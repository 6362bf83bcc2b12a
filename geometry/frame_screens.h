#pragma once
// Screens that the input and the modification programs share: banners, the general data
// (project name and date) and the rows of the particular data, the section counts and the
// pinned-member count, which stand at the same columns in both programs.
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/program_names.h"
#include "common/screen.h"

namespace kaldex::geometry {

// A session of the input or the modification program: its screens in their order, then its
// finish, which writes the files. The abandon key on any screen returns to the menu with nothing
// written (the editor has shown the end screen).
template <class Session>
ProgramName run_screens(Session& s) {
    try {
        s.first_screen();
        s.particular_data();
        s.new_joint_numbers();
        s.joints();
        s.restraints();
        s.section_counts();
        s.sections();
        s.members();
        s.pinned_members();
    } catch (const Abandoned&) {
        return programs::kMenu;
    }
    return s.finish();
}

// A text at its column.
struct TextAt {
    int column;
    std::string_view text;
};
// One line of texts, each at its column (the names of a table's columns, their rules), then the
// line end.
void texts_line(Screen& s, std::initializer_list<TextAt> texts);
// A heading at its column and a rule of `c` under it, as long as the heading.
void underlined(Screen& s, int column, std::string_view heading, char c);

// The general-data screen: "GENERAL DATA", the name box ("|" at 9 and 70) and the date box
// ("|" at 26 and 49) showing the current texts, and the confirmation at column 29 three lines
// under the date. With `enter_first` the texts are typed before the first question (new
// frame); otherwise the stored texts are confirmed first and typed again only after "N".
void general_data(Screen& s, std::string& name, std::string& date, bool enter_first);

struct ParticularData {
    int nm = 0, nj = 0, nr = 0;
    float e = 0, alpha = 0;
};
// Row of the particular data: NM at 6, NJ at 19, NR at 36, E at 51, alpha at 66. Counts below
// those of `least` (or beyond the limits of the frame) are refused, as are E <= 0 and a negative
// alpha. Starts and ends as ConfirmedRow::enter does.
void enter_particular_row(Screen& s, ParticularData& d, const ParticularData& least);
void show_particular_row(Screen& s, const ParticularData& d);
// The counts fit together: at most NM + 1 joints and no more restrained joints than joints.
bool consistent(const ParticularData& d);

// Row of the section counts: NRS at 18 and NOS at 59, each 0..NM (at most 400) and at least
// its `least_` count.
void enter_section_counts(Screen& s, int& nrs, int& nos, int nm, int least_nrs, int least_nos);
void show_section_counts(Screen& s, int nrs, int nos);

// Row of the pinned-member count: NP at 37, least..NM.
void enter_pinned_count(Screen& s, int& np, int nm, int least);

}  // namespace kaldex::geometry
