#pragma once
// Screen output with column tracking and the prompt routines shared by the programs: banner,
// field editor, Y/N key, bell, cursor-up. Paged row entry is in paged_entry.h.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "config.h"
#include "console.h"

namespace kaldex {

// How a program's field editor behaves (fixed per program).
struct EditorStyle {
    int last_column = 80;        // last usable column of a line (80, or 79)
    bool abandon_key = false;    // Ctrl-C abandons the entry (KALDEXGI, KALDEXGM)
    int abandon_column = 29;     // column of the abandon messages
    bool minus_extends = false;  // load programs: a leading "-" does not count in the width
};

enum class FieldKind { numeric, text };

// What whole-number fields take of a typed value: its integer part, rounding down (held within
// +-1e9, far beyond any count, so a huge entry stays a number to refuse).
inline int whole_part(double v) {
    return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
}

struct FieldInput {
    int count = 0;     // characters typed (0: Enter at once, keep the default)
    double value = 0;  // numeric kind: the value read
    std::string text;  // the characters typed
    bool plus() const { return count > 0 && text[0] == '+'; }
    bool empty() const { return count == 0; }
    // What whole-number fields take of the entry.
    int whole() const { return whole_part(value); }
};

inline constexpr const char* kVersionBanner = "'KALDEX' Version 1.1  -  Plane Frame Analysis Suite";

class Screen {
  public:
    Screen(Console& console, const Config& config, EditorStyle style = {});

    // Output. Columns count from 1; `at` moves the cursor there with blanks (to the next line
    // first when the cursor already stands past it).
    void text(std::string_view s);
    void at(int column, std::string_view s);
    void line(std::string_view s = "");            // text, then a line end
    void line_at(int column, std::string_view s);  // at(), then a line end
    void newline(int n = 1);
    void rule(char c, int count, int column = 1);  // a line of count c's, then a line end
    void blanks(int n);
    int column() const { return column_; }

    // Stored screen sequences.
    void erase();  // erase-screen sequence; the cursor is at row 1, column 1
    void bell();
    void back_space();  // cursor one column left
    void line_up();     // the stored line-up sequence
    // Own cursor moves.
    void cursor_up(int n);  // n lines up, to column 1
    void cursor_down(int n) { newline(n); }
    void cursor_on();
    void cursor_off();
    void move_to(int row, int column);
    void pause_briefly() { console_.pause_briefly(); }

    // Keys. read_key() returns 0..255 or kKeySpecial.
    int read_key();
    // Field editor: W characters at the cursor, numeric or text kind.
    FieldInput field(int width, FieldKind kind = FieldKind::numeric);
    // Y/N key: waits for capital Y or N, echoes it and ends the line.
    char yes_no();
    // "All Right (Y/N) : " at column, then the Y/N key.
    char all_right(int column);

    // A framed project line: "|" at column 10, the name centred in 60, "|" at column 71.
    void project_line(std::string_view name);

    const Config& config() const { return config_; }
    const EditorStyle& style() const { return style_; }
    Console& console() { return console_; }

  private:
    [[noreturn]] void abandon();
    Console& console_;
    const Config& config_;
    EditorStyle style_;
    int column_ = 1;
};

// The head of a program's screens: the erase sequence (some screens end a line right after it),
// a rule of "=", the title at its column, a rule, and the version banner at its column.
struct TitleBanner {
    int rule_length = 79;
    int rule_column = 1;
    int title_column = 1;
    std::string_view title;
    int banner_column = 0;  // 0: no version banner
    bool line_after_erase = false;
};
void title_banner(Screen& s, const TitleBanner& b);

// Shows a value, lets the user edit it, returns the result: the usual entry-screen pattern.
// Prints `shown` at the cursor, ends the line, goes up one line, re-prints `row_prefix`
// (the row up to the field's column) and calls the editor.
FieldInput edit_shown(Screen& s, const std::string& row_prefix, const std::string& shown, int width,
                      FieldKind kind = FieldKind::numeric);

}  // namespace kaldex
