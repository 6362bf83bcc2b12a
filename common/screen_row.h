#pragma once
// Screen lines built from texts placed at columns, and the in-place editing of one field of
// such a line.
#include <functional>
#include <string>
#include <string_view>

#include "common/screen.h"

namespace kaldex {

// A screen line: texts placed at columns (from 1), blanks between them.
class Row {
  public:
    Row() = default;
    explicit Row(std::string text) : text_(std::move(text)) {}
    // Places s at the column, over whatever stood there.
    Row& at(int column, std::string_view s);
    // The line up to (not including) the column, blank-filled.
    std::string upto(int column) const;
    // The line blank-filled to the last column (cut there if longer).
    std::string padded(int last_column) const;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Prints text over screen row `row` from column 1.
void print_row(Screen& s, int row, const std::string& text);
// Blanks screen row `row` up to the program's last usable column.
void clear_row(Screen& s, int row);
// The usual in-place edit: re-prints the row, shows the current value at the field's column
// (blanking what a longer earlier entry left there) and runs the field editor on it.
FieldInput edit_field(Screen& s, int row, const Row& line, int column, const std::string& shown,
                      int width, FieldKind kind = FieldKind::numeric);
// The value as shown in a field of the given width (free format, blank padded to clear it).
std::string shown_value(float v, int width);

// Edits the value until an accepted one is typed, or Enter keeps an acceptable one; a refused
// value gets the bell and the field again. The row is re-printed with the accepted value, then a
// line end.
float edit_value(Screen& s, const std::string& prefix, float value, int width,
                 const std::function<bool(double)>& accepted, const std::string& after = "");

}  // namespace kaldex
