#include "analysis/analysis_screen.h"

#include <algorithm>
#include <charconv>
#include <cstring>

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

// Past this a progress line is cut.
constexpr std::size_t kLineLimit = 160;

// A progress line is written thousands of times a run, so it is put together in place, in one
// piece of text for the screen, without a string for each part.
class LineText {
  public:
    void add(std::string_view t) {
        const std::size_t n = std::min(t.size(), sizeof text_ - size_);
        std::memcpy(text_ + size_, t.data(), n);
        size_ += n;
    }
    void blanks(int n) {
        while (n-- > 0 && size_ < sizeof text_) text_[size_++] = ' ';
    }
    // n as free_int() writes it: a blank or the minus sign, the digits, one blank.
    void whole(long n) {
        char digits[24];
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
        if (n >= 0) add(" ");
        add(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
        add(" ");
    }
    void counter(std::string_view text, long n, std::string_view arrow, long total) {
        add(text);
        whole(n);
        add(arrow);
        whole(total);
    }
    std::string_view view() const { return {text_, size_}; }

  private:
    char text_[kLineLimit];
    std::size_t size_ = 0;
};

// A line the next one overwrites: straight to the terminal, since the screen's column, which
// Screen::text would count through it, is column 1 again once the cursor is back.
void write_over(Screen& s, std::string_view line) {
    s.console().write(line);
    s.cursor_up(0);
}

std::string whole_text(long n) {
    LineText t;
    t.whole(n);
    return std::string(t.view());
}

}  // namespace

ProgressLine::ProgressLine(std::string_view text, std::string_view arrow, long total)
    : line_(text), text_size_(text.size()), tail_(std::string(arrow) + whole_text(total)) {
    // The count takes at most a blank, 20 characters and a blank.
    line_.resize(text_size_ + 22 + tail_.size());
}

void ProgressLine::show(Screen& s, long n) {
    char* const start = line_.data();
    char* p = start + text_size_;
    if (n >= 0) *p++ = ' ';
    p = std::to_chars(p, p + 20, n).ptr;
    *p++ = ' ';
    std::memcpy(p, tail_.data(), tail_.size());
    p += tail_.size();
    const auto size = static_cast<std::size_t>(p - start);
    write_over(s, std::string_view(start, std::min(size, kLineLimit)));
}

void case_heading(Screen& s, int case_index) {
    s.rule('~', 79);
    s.text("CASE : ");
    s.text(case_title(case_index));
}

namespace {

// The case line from the start, for a screen at any column.
void case_member_progress(Screen& s, int case_index, long n, long total) {
    LineText line;
    line.add("CASE : ");
    line.add(case_title(case_index));
    // The counter stands at column 39, reached with blanks; a case line already past it (never
    // with the suite's titles) goes the long way, to the next line first.
    const int column = s.column() + static_cast<int>(line.view().size());
    LineText counter;
    counter.counter("Member ", n, "--->", total);
    if (column <= 39) {
        line.blanks(39 - column);
        line.add(counter.view());
        write_over(s, line.view());
        return;
    }
    s.text(line.view());
    s.at(39, counter.view());
    s.cursor_up(0);
}

// "CASE : ", the title and the blanks up to column 39 with "Member ", for a line started at
// `column`; empty when the counter's column is already passed there.
std::string case_line_text(int column, int case_index) {
    LineText line;
    line.add("CASE : ");
    line.add(case_title(case_index));
    const int end = column + static_cast<int>(line.view().size());
    if (end > 39) return {};
    line.blanks(39 - end);
    line.add("Member ");
    return std::string(line.view());
}

}  // namespace

CaseMemberProgress::CaseMemberProgress(Screen& s, int case_index, long total)
    : screen_(s),
      case_index_(case_index),
      total_(total),
      counter_fits_(!case_line_text(1, case_index).empty()),
      line_(case_line_text(1, case_index), "--->", total) {}

void CaseMemberProgress::show(long n) {
    if (counter_fits_ && screen_.column() == 1) {
        line_.show(screen_, n);
    } else {
        case_member_progress(screen_, case_index_, n, total_);
    }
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
