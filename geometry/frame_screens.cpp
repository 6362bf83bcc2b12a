/*
 * Draws the general data and reads the one-line rows of counts for a frame. general_data runs its
 * own confirmation, while the enter functions are steps that a caller hands to confirmed_row,
 * together with a check across the counts where one is needed. They start from the values in their
 * reference arguments, test each field against its own limits and write accepted answers back at
 * once. Cursor moves are relative, so lines printed and lines moved back must match.
 */
#include "frame_screens.h"

#include <algorithm>

#include "common/entry_row.h"
#include "common/frame_checks.h"
#include "common/geometry.h"
#include "common/numfmt.h"

namespace kaldex::geometry {

namespace {

// The bars stand at 9 and 70 for the name and at 26 and 49 for the date, which leaves room for 60
// and 22 characters.
constexpr int kNameWidth = kMaxNameLength;
constexpr int kDateWidth = kMaxDateLength;

EntryRow name_row(Screen& s, const std::string& name) {
    EntryRow row(s);
    row.put(9, "|");
    row.put(10, name, kNameWidth);
    row.put(70, "|");
    return row;
}

EntryRow date_row(Screen& s, const std::string& date) {
    EntryRow row(s);
    row.put(26, "|");
    row.put(27, date, kDateWidth);
    row.put(49, "|");
    return row;
}

void put_particular(EntryRow& row, const ParticularData& d) {
    row.put(6, free_int(d.nm), 4);
    row.put(19, free_int(d.nj), 4);
    row.put(36, free_int(d.nr), 4);
    row.put(51, free_single(d.e), 13);
    row.put(66, free_single(d.alpha), 13);
}

}  // namespace

void general_data(Screen& s, std::string& name, std::string& date, bool enter_first) {
    s.line_at(31, "GENERAL DATA");
    s.line_at(31, "============");
    s.rule('_', 78);
    s.newline();
    s.line_at(30, "NAME OF PROJECT");
    s.line_at(30, "~~~~~~~~~~~~~~~");
    name_row(s, name).print();
    s.newline(2);
    s.line_at(35, "DATE");
    s.line_at(35, "~~~~");
    date_row(s, date).print();
    s.newline();
    s.rule('_', 78);
    s.cursor_up(2);  // onto the date line
    ConfirmedRow r;
    r.lines_below = 3;
    r.prompt_column = 29;
    r.enter_first = enter_first;
    r.enter = [&] {
        // The name stands four lines above the date; the newline(4) below returns to the date line
        // by the same distance.
        s.cursor_up(4);
        EntryRow n = name_row(s, name);
        name = ask_text(n, 10, kNameWidth, name);
        n.print();
        s.newline(4);
        EntryRow d = date_row(s, date);
        date = ask_text(d, 27, kDateWidth, date);
        d.print();
        s.newline();
    };
    // The entry step ends one line under the date; when it is not run first, this newline brings
    // the cursor to that same place.
    if (!enter_first) s.newline();
    confirmed_row(s, r);
}

bool consistent(const ParticularData& d) {
    return counts_agree(d.nm, d.nj, d.nr);
}

void show_particular_row(Screen& s, const ParticularData& d) {
    EntryRow row(s);
    put_particular(row, d);
    row.print();
    s.newline();
}

void enter_particular_row(Screen& s, ParticularData& d, const ParticularData& least) {
    EntryRow row(s);
    put_particular(row, d);
    // A modification never lowers a count below the stored one.
    d.nm =
        ask_whole(row, 6, 3, d.nm, [&](int v) { return v >= least.nm && member_count_allowed(v); });
    d.nj =
        ask_whole(row, 19, 3, d.nj, [&](int v) { return v >= least.nj && joint_count_allowed(v); });
    // At least one restrained joint is asked for even when least.nr is 0. The comparison with the
    // number of joints is left to consistent().
    d.nr = ask_whole(row, 36, 3, d.nr,
                     [&](int v) { return v >= std::max(least.nr, 1) && v <= kMaxJoints; });
    d.e = ask_single(row, 51, 12, d.e, positive_value);
    d.alpha = ask_single(row, 66, 12, d.alpha, thermal_coefficient_allowed);
    row.print();
    s.newline();
}

void show_section_counts(Screen& s, int nrs, int nos) {
    EntryRow row(s);
    row.put(18, free_int(nrs), 4);
    row.put(59, free_int(nos), 4);
    row.print();
    s.newline();
}

void enter_section_counts(Screen& s, int& nrs, int& nos, int nm, int least_nrs, int least_nos) {
    EntryRow row(s);
    row.put(18, free_int(nrs), 4);
    row.put(59, free_int(nos), 4);
    // Each count is limited on its own: with 5 members, 5 and 5 both pass here, and judging the
    // two together is the caller's task.
    const int most = std::min(nm, kMaxSectionTypes);
    nrs = ask_whole(row, 18, 3, nrs, [&](int v) { return v >= least_nrs && v <= most; });
    nos = ask_whole(row, 59, 3, nos, [&](int v) { return v >= least_nos && v <= most; });
    row.print();
    s.newline();
}

void enter_pinned_count(Screen& s, int& np, int nm, int least) {
    EntryRow row(s);
    // With a least of 0 the answer 0 is accepted, which stands for a frame without pinned members.
    np = ask_whole(row, 37, 3, np, [&](int v) { return v >= least && v <= nm; });
    row.print();
    s.newline();
}

}  // namespace kaldex::geometry
