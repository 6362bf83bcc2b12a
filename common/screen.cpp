/*
 * Writes the programs' screens through a Console while counting the cursor's column, so that text
 * can be placed without asking the terminal where it stands. Printable output goes through text(),
 * which keeps the count; stored sequences and cursor moves go to the console directly and adjust
 * the count themselves where needed. The key loops field() and yes_no() echo through text(), show
 * the cursor while they wait and hide it before they return. With the abandon key enabled, Ctrl-C
 * in either loop ends in the Abandoned exception.
 */
#include "screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "errors.h"
#include "numfmt.h"

namespace kaldex {

Screen::Screen(Console& console, const Config& config, EditorStyle style)
    : console_(console), config_(config), style_(style) {}

// Counts bytes, not glyphs: a two-byte UTF-8 character moves the count by two, and control bytes
// other than the line ends by none.
void Screen::text(std::string_view s) {
    console_.write(s);
    for (char c : s) {
        if (c == '\n' || c == '\r')
            column_ = 1;
        else if (static_cast<unsigned char>(c) >= 32)
            ++column_;
    }
}

void Screen::at(int column, std::string_view s) {
    if (column < 1) column = 1;
    // From column 15, at(10) ends the line first and then writes 9 blanks.
    if (column_ > column) newline();
    if (column > column_) blanks(column - column_);
    text(s);
}

void Screen::line(std::string_view s) {
    text(s);
    newline();
}

void Screen::line_at(int column, std::string_view s) {
    at(column, s);
    newline();
}

void Screen::newline(int n) {
    for (int i = 0; i < n; ++i) text("\n");
}

void Screen::rule(char c, int count, int column) {
    // A negative count must become 0 before the cast, or it would turn into a huge length.
    at(column, std::string(static_cast<std::size_t>(std::max(count, 0)), c));
    newline();
}

void Screen::blanks(int n) {
    if (n > 0) text(std::string(static_cast<std::size_t>(n), ' '));
}

void Screen::erase() {
    console_.write(config_.erase);
    // Some terminals clear without moving the cursor home; put it there in every case.
    console_.move_to(1, 1);
    column_ = 1;
}

void Screen::bell() {
    console_.write(config_.bell);
}

void Screen::back_space() {
    console_.write(config_.back_space);
    column_ = std::max(1, column_ - 1);
}

void Screen::line_up() {
    console_.write(config_.line_up);
}

void Screen::cursor_up(int n) {
    console_.cursor_up(n);
    column_ = 1;
}

void Screen::cursor_on() {
    console_.cursor_visible(true);
}
void Screen::cursor_off() {
    console_.cursor_visible(false);
}

void Screen::move_to(int row, int column) {
    console_.move_to(row, column);
    column_ = column;
}

int Screen::read_key() {
    return console_.read_key();
}

void Screen::abandon() {
    erase();
    newline(5);
    line_at(style_.abandon_column, "*** END OF SESSION ***");
    newline();
    line_at(style_.abandon_column, "*** ACCESSING MENU ***");
    // The key loops switched the cursor on, and the throw skips their own cursor_off().
    cursor_off();
    throw Abandoned{};
}

FieldInput Screen::field(int width, FieldKind kind) {
    cursor_on();
    std::string buf;
    // 1 while a blank stands in the sign position; it is on the screen but not in buf.
    int s = 0;
    for (;;) {
        int key = read_key();
        if (key == kKeySpecial) continue;
        if (key == kKeyCtrlC && style_.abandon_key) abandon();
        bool accept = false;
        if (kind == FieldKind::numeric) {
            bool sign_like = key == '+' || key == '-' || key == '.' || key == 'E';
            if (width <= 3 && sign_like) continue;
            bool digit = key >= '0' && key <= '9';
            if (buf.empty() && s == 0 && (digit || key == '.')) {
                text(" ");  // the sign position
                s = 1;
            }
            accept = digit || sign_like;
        } else {
            accept = key >= 32 && key < 127;
        }
        // The load programs let a leading minus sign stand outside the width.
        int limit = width;
        if (style_.minus_extends && !buf.empty() && buf[0] == '-') ++limit;
        if (style_.minus_extends && buf.empty() && key == '-') ++limit;
        if (accept) {
            if (static_cast<int>(buf.size()) >= limit || column_ >= style_.last_column) continue;
            buf += static_cast<char>(key);
            text(std::string(1, static_cast<char>(key)));
            continue;
        }
        if (key == kKeyBackSpace) {
            // Deleting the only character also takes back the sign blank, so the next key can
            // again be a sign or get its own blank.
            if (buf.size() == 1 && s == 1) {
                back_space();
                back_space();
                text("  ");
                back_space();
                back_space();
                buf.clear();
                s = 0;
                continue;
            }
            if (!buf.empty()) {
                buf.pop_back();
                back_space();
            }
            text(" ");
            back_space();
            continue;
        }
        if (key == kKeyEnter) {
            int c = static_cast<int>(buf.size());
            double value = kind == FieldKind::numeric && c > 0 ? parse_leading_number(buf) : 0;
            if (std::fabs(value) > std::numeric_limits<float>::max()) {
                // No stored value can hold it: refused, and the field starts again.
                bell();
                // 1E39 after its sign blank takes 5 columns: step back over them, blank them, step
                // back again.
                int typed = c + s;
                for (int i = 0; i < typed; ++i) back_space();
                blanks(typed);
                for (int i = 0; i < typed; ++i) back_space();
                buf.clear();
                s = 0;
                continue;
            }
            // Wipes what an earlier value left in the field: width 6 with 2 characters typed gives
            // 4 blanks, fewer near the line's end. A negative count prints nothing.
            blanks(std::min(limit - c, style_.last_column - column_));
            newline();
            FieldInput in;
            in.count = c;
            in.text = buf;
            in.value = value;
            cursor_off();
            return in;
        }
    }
}

char Screen::yes_no() {
    cursor_on();
    for (;;) {
        int key = read_key();
        if (key == kKeyCtrlC && style_.abandon_key) abandon();
        if (key == 'Y' || key == 'N') {
            line(std::string(1, static_cast<char>(key)));
            cursor_off();
            return static_cast<char>(key);
        }
    }
}

char Screen::all_right(int column) {
    at(column, "All Right (Y/N) : ");
    return yes_no();
}

void Screen::project_line(std::string_view name) {
    at(10, "|");
    // Centred in 60 columns; a half rounds up.
    int pad = static_cast<int>(std::floor((60.0 - static_cast<double>(name.size())) / 2.0 + 0.5));
    // A 7-character name gets 27 blanks before it and 26 after. Beyond 60 characters no blanks are
    // written and the closing bar drops to the next line.
    blanks(pad);
    text(name);
    at(71, "|");
    newline();
}

void title_banner(Screen& s, const TitleBanner& b) {
    s.erase();
    if (b.line_after_erase) s.newline();
    s.rule('=', b.rule_length, b.rule_column);
    s.line_at(b.title_column, b.title);
    s.rule('=', b.rule_length, b.rule_column);
    if (b.banner_column > 0) s.line_at(b.banner_column, kVersionBanner);
}

FieldInput edit_shown(Screen& s, const std::string& row_prefix, const std::string& shown, int width,
                      FieldKind kind) {
    // The line end and the step up return to column 1 of the same row, so the prefix brings cursor
    // and count to the field. Enter at once blanks width characters of the shown value; a caller
    // that keeps it prints it again, as edit_value() does.
    s.text(shown);
    s.newline();
    s.cursor_up(1);
    s.text(row_prefix);
    return s.field(width, kind);
}

}  // namespace kaldex
