#pragma once
// One screen line entered field by field: the texts and accepted values stand at their columns,
// the line is re-printed as each field is accepted, and a refused value rings the bell and is
// asked again in place.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/screen.h"

namespace kaldex {

class EntryRow {
  public:
    explicit EntryRow(Screen& s) : s_(s) {}

    // Places a text at a column (replacing what stood there). `extent` columns are covered, the
    // text followed by blanks, so that a short value hides the longer one typed over it.
    void put(int column, std::string text, int extent = 0);
    // Prints the row's texts left of `column`, starting at column 1 of the row's line.
    void print_before(int column);
    // Prints the whole row (no line end).
    void print() { print_before(kNoColumn); }

    // The entry pattern: shows `shown` at the column, ends the line, goes back up, re-prints the
    // row up to the column and runs the field editor. Afterwards the cursor stands at column 1 of
    // the row's line again, ready to refuse (bell) or to re-print.
    FieldInput edit(int column, const std::string& shown, int width,
                    FieldKind kind = FieldKind::numeric);
    void refuse() { s_.bell(); }
    Screen& screen() { return s_; }

  private:
    static constexpr int kNoColumn = 1000;
    struct Item {
        int column;
        std::string text;
        int extent;
    };
    Screen& s_;
    std::vector<Item> items_;  // by column
};

// The whole-number and single-precision fields of the geometry screens. `current` is the value
// shown and kept when Enter is pressed at once; without one such an Enter is refused. A value
// that `accept` refuses rings the bell and the field is asked again; an accepted value is
// placed in the row. Whole-number fields take the integer part of what was typed.
int ask_whole(EntryRow& row, int column, int width, std::optional<int> current,
              const std::function<bool(int)>& accept);
float ask_single(EntryRow& row, int column, int width, std::optional<float> current,
                 const std::function<bool(float)>& accept);
// A text field (project name, date); commas are refused, since a comma ends a text item of
// GEOMETRY.DAT for its readers.
std::string ask_text(EntryRow& row, int column, int width, const std::string& current);

// Accepts a restraint code or a release flag.
inline bool zero_or_one(int v) {
    return v == 0 || v == 1;
}
// A typed value that single precision can hold (a huge exponent would give no number).
bool fits_single(double v);

// A data row confirmed with the Y/N key `lines_below` lines under it (prompt at
// `prompt_column`). `enter` enters the row: it starts at column 1 of the row's line and ends at
// the start of the next line, which is also where the cursor must stand when the row is not
// entered first. `consistent` is checked before each question: when it fails the bell sounds
// (with a line end) and the row is entered again.
struct ConfirmedRow {
    int lines_below = 3;
    int prompt_column = 30;
    bool enter_first = true;
    std::function<void()> enter;
    std::function<bool()> consistent = [] { return true; };
};
void confirmed_row(Screen& s, const ConfirmedRow& r);

}  // namespace kaldex
