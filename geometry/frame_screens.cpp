/*
 * Draws and reads the first rows of the frame entry: project name and date, the particular data,
 * and the counts of section types and pinned members. The show functions print stored values; the
 * enter functions lay out an EntryRow, ask field by field with a range check, write the answers
 * into the caller's variables, then print the row and move down a line. Show and enter place a
 * field at the same column, so a changed column must change in both.
 */
#include "frame_screens.h"

#include <algorithm>

#include "common/entry_row.h"
#include "common/frame_checks.h"
#include "common/geometry.h"
#include "common/numfmt.h"

namespace kaldex::geometry {

namespace {

// A text in its box: "|" at `left`, the text from the next column in `width` columns, "|" at
// `right`.
struct TextBox {
    int left, width, right;
};
// The text starts one column after the left bar, so the limits must fit between the bars: columns
// 10 to 69 for the name, 27 to 48 for the date.
constexpr TextBox kNameBox{9, kMaxNameLength, 70};
constexpr TextBox kDateBox{26, kMaxDateLength, 49};

// Returned unprinted, so that a caller can either print it at once or first ask for the text
// inside the box.
EntryRow boxed_row(Screen& s, const TextBox& box, const std::string& text) {
    EntryRow row(s);
    row.put(box.left, "|");
    row.put(box.left + 1, text, box.width);
    row.put(box.right, "|");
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
    underlined(s, 31, "GENERAL DATA", '=');
    s.rule('_', 78);
    s.newline();
    underlined(s, 30, "NAME OF PROJECT", '~');
    boxed_row(s, kNameBox, name).print();
    s.newline(2);
    underlined(s, 35, "DATE", '~');
    boxed_row(s, kDateBox, date).print();
    s.newline();
    s.rule('_', 78);
    s.cursor_up(2);  // onto the date line
    ConfirmedRow r;
    r.lines_below = 3;
    r.prompt_column = 29;
    r.enter_first = enter_first;
    r.enter = [&] {
        // From the date line up to the name line: two newlines and the two lines of the DATE
        // heading lie between them. The newline(4) below makes the same way back, so a line added
        // between the boxes changes both.
        s.cursor_up(4);
        EntryRow n = boxed_row(s, kNameBox, name);
        name = ask_text(n, kNameBox.left + 1, kNameBox.width, name);
        n.print();
        s.newline(4);
        EntryRow d = boxed_row(s, kDateBox, date);
        date = ask_text(d, kDateBox.left + 1, kDateBox.width, date);
        d.print();
        s.newline();
    };
    // Puts the cursor below the date line, where the entry also ends.
    if (!enter_first) s.newline();
    confirmed_row(s, r);
}

void texts_line(Screen& s, std::initializer_list<TextAt> texts) {
    for (const TextAt& t : texts) s.at(t.column, t.text);
    s.newline();
}

void underlined(Screen& s, int column, std::string_view heading, char c) {
    s.line_at(column, heading);
    s.line_at(column, std::string(heading.size(), c));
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
    // At least one restrained joint is required even when least.nr is 0. The count is not compared
    // here with the nj just entered; consistent() checks the three together.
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
    // No more types than members: with nm = 3 neither count may exceed 3. A least count above this
    // limit would leave no acceptable answer.
    const int most = std::min(nm, kMaxSectionTypes);
    nrs = ask_whole(row, 18, 3, nrs, [&](int v) { return v >= least_nrs && v <= most; });
    nos = ask_whole(row, 59, 3, nos, [&](int v) { return v >= least_nos && v <= most; });
    row.print();
    s.newline();
}

void enter_pinned_count(Screen& s, int& np, int nm, int least) {
    EntryRow row(s);
    np = ask_whole(row, 37, 3, np, [&](int v) { return v >= least && v <= nm; });
    row.print();
    s.newline();
}

}  // namespace kaldex::geometry
