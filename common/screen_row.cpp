#include "common/screen_row.h"

#include <algorithm>
#include <cmath>

#include "common/numfmt.h"

namespace kaldex {

Row& Row::at(int column, std::string_view s) {
    auto start = static_cast<std::size_t>(std::max(column, 1) - 1);
    if (text_.size() < start + s.size()) text_.resize(start + s.size(), ' ');
    text_.replace(start, s.size(), s);
    return *this;
}

std::string Row::upto(int column) const {
    std::string t = text_.substr(0, static_cast<std::size_t>(column - 1));
    t.resize(static_cast<std::size_t>(column - 1), ' ');
    return t;
}

std::string Row::padded(int last_column) const {
    std::string t = text_;
    t.resize(static_cast<std::size_t>(last_column), ' ');
    return t;
}

void print_row(Screen& s, int row, const std::string& text) {
    s.move_to(row, 1);
    s.text(text);
}

void clear_row(Screen& s, int row) {
    print_row(s, row, std::string(static_cast<std::size_t>(s.style().last_column), ' '));
}

FieldInput edit_field(Screen& s, int row, const Row& line, int column, const std::string& shown,
                      int width, FieldKind kind) {
    print_row(s, row, line.text());
    // The shown value covers the sign position, the widest entry and its trailing blank.
    std::string cover = shown;
    auto extent = static_cast<std::size_t>(width + 2);
    auto room = static_cast<std::size_t>(std::max(s.style().last_column - column + 1, 0));
    cover.resize(std::max(cover.size(), std::min(extent, room)), ' ');
    s.move_to(row, column);
    return edit_shown(s, line.upto(column), cover, width, kind);
}

std::string shown_value(float v, int width) {
    std::string t = free_single(v);
    // The editor uses the sign position and the width, and the Enter blanks cover the rest.
    if (static_cast<int>(t.size()) < width + 1) t.resize(static_cast<std::size_t>(width + 1), ' ');
    return t;
}

float edit_value(Screen& s, const std::string& prefix, float value, int width,
                 const std::function<bool(double)>& accepted, const std::string& after) {
    for (;;) {
        s.text(prefix);
        FieldInput in = edit_shown(s, prefix, shown_value(value, width) + after, width);
        s.cursor_up(1);
        // Enter keeps the value only when it is acceptable (a file never written holds zeros).
        double typed = in.empty() ? value : in.value;
        if (!accepted(typed)) {
            s.bell();
            continue;
        }
        value = static_cast<float>(typed);
        s.line(prefix + shown_value(value, width) + after);
        return value;
    }
}

}  // namespace kaldex
