#include "analysis/analysis_screen.h"

#include "common/load_cases.h"
#include "common/numfmt.h"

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
    s.cursor_up(1);
    s.project_line(name);
}

std::string counter_text(std::string_view text, long n, std::string_view arrow, long total) {
    std::string t(text);
    t += free_int(n);
    t += arrow;
    t += free_int(total);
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
    if (case_index != kTemperatureCase || alpha != 0) return true;
    if (ring_bell) s.bell();
    case_message(s, kThermalCoefficientZero);
    return false;
}

}  // namespace kaldex::analysis
