/*
 * Composes the terminal output of the analysis programs from Screen primitives. The functions keep
 * nothing between calls; what links them is the cursor position on the Screen, so the order of
 * calls matters. A case heading leaves its line open for the message that follows, while progress
 * text goes back to the start of its line.
 */
#include "analysis/analysis_screen.h"

#include <charconv>

#include "common/load_cases.h"

namespace kaldex::analysis {

const char* case_title(int case_index) {
    return load_case(case_index).analysis_title;
}

void analysis_banner(Screen& s, int title_column, std::string_view title, int banner_column,
                     bool line_after_erase) {
    s.erase();
    if (line_after_erase) s.newline();
    s.rule('=', 79);
    s.line_at(title_column, title);
    s.rule('=', 79);
    s.line_at(banner_column, kVersionBanner);
}

void project_heading(Screen& s) {
    s.line_at(37, "PROJECT");
    s.line_at(37, "=======");
}

void empty_project_frame(Screen& s) {
    s.at(10, "|");
    s.line_at(71, "|");
}

void project_line_over_frame(Screen& s, std::string_view name) {
    // The frame's line_at has already ended its line, so one row up is the frame again, provided
    // nothing was printed in between.
    s.cursor_up(1);
    s.project_line(name);
}

namespace {

// n as free_int() writes it (a blank or the minus sign, the digits, one blank), appended in
// place: a progress line is written thousands of times a run.
void append_whole(std::string& t, long n) {
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
    // to_chars writes a minus sign but no plus, hence the blank: 5 gives " 5 ", -5 gives "-5 ".
    if (n >= 0) t += ' ';
    t.append(digits, static_cast<std::size_t>(r.ptr - digits));
    t += ' ';
}

}  // namespace

std::string counter_text(std::string_view text, long n, std::string_view arrow, long total) {
    std::string t;
    // Each number takes at most 24 characters, blanks included, so the appends need no
    // reallocation.
    t.reserve(text.size() + arrow.size() + 2 * 24);
    t += text;
    append_whole(t, n);
    t += arrow;
    append_whole(t, total);
    return t;
}

void progress_line(Screen& s, std::string_view text) {
    s.text(text);
    s.cursor_up(0);
}

void case_heading(Screen& s, int case_index) {
    s.rule('~', 79);
    s.text("CASE : ");
    s.text(case_title(case_index));
}

void case_member_progress(Screen& s, int case_index, long n, long total) {
    s.text("CASE : ");
    s.text(case_title(case_index));
    s.at(39, counter_text("Member ", n, "--->", total));
    s.cursor_up(0);
}

void case_message(Screen& s, std::string_view message) {
    s.line_at(39, message);
}

bool open_case(Screen& s, int case_index, float alpha, bool ring_bell) {
    case_heading(s, case_index);
    // Alpha matters to the temperature case alone. On true the case line is still open; on false
    // case_message has ended it.
    if (case_index != kTemperatureCase || alpha != 0) return true;
    if (ring_bell) s.bell();
    case_message(s, kThermalCoefficientZero);
    return false;
}

}  // namespace kaldex::analysis
