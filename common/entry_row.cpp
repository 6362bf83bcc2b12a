/*
 * Re-prints one screen line as its fields are entered, and holds the question loops built on that.
 * The ask functions each have edit show and read a field, then either put the accepted value into
 * the row, where print_before shows it beside later fields, or ring the bell and ask again.
 * confirmed_row repeats a whole row through its callbacks until Y is pressed.
 */
#include "common/entry_row.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numfmt.h"

namespace kaldex {

// Keeps items_ ascending with one item per column; print_before depends on this when it stops at
// the first item not left of its limit.
void EntryRow::put(int column, std::string text, int extent) {
    auto at = std::find_if(items_.begin(), items_.end(),
                           [&](const Item& i) { return i.column >= column; });
    if (at != items_.end() && at->column == column) {
        at->text = std::move(text);
        at->extent = extent;
    } else {
        items_.insert(at, Item{column, std::move(text), extent});
    }
}

void EntryRow::print_before(int column) {
    for (std::size_t k = 0; k < items_.size() && items_[k].column < column; ++k) {
        const Item& it = items_[k];
        // Never fall onto the next line when a long value runs into the next column.
        if (s_.column() > it.column) {
            s_.text(" " + it.text);
        } else {
            s_.at(it.column, it.text);
        }
        // The next item bounds the blanks even when it is not printed this time: "12" at column 10
        // with extent 6 and a neighbour at 14 blanks columns 12 and 13 only.
        int next = k + 1 < items_.size() ? items_[k + 1].column : s_.style().last_column;
        int end = std::min(it.column + it.extent, next);
        if (s_.column() < end) s_.blanks(end - s_.column());
    }
}

FieldInput EntryRow::edit(int column, const std::string& shown, int width, FieldKind kind) {
    print_before(column);
    s_.at(column, shown);
    s_.newline();
    s_.cursor_up(1);
    print_before(column);
    s_.at(column, "");
    FieldInput in = s_.field(width, kind);
    s_.cursor_up(1);
    return in;
}

bool fits_single(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

int ask_whole(EntryRow& row, int column, int width, std::optional<int> current,
              const std::function<bool(int)>& accept) {
    for (;;) {
        FieldInput in = row.edit(column, current ? free_int(*current) : "", width);
        // A current value kept by a bare Enter must still pass accept.
        std::optional<int> v = current;
        if (!in.empty()) v = in.whole();
        if (v && accept(*v)) {
            row.put(column, free_int(*v), width + 1);
            return *v;
        }
        row.refuse();
    }
}

float ask_single(EntryRow& row, int column, int width, std::optional<float> current,
                 const std::function<bool(float)>& accept) {
    for (;;) {
        FieldInput in = row.edit(column, current ? free_single(*current) : "", width);
        std::optional<float> v = current;
        // The range is tested before narrowing: 1e39 is a finite double but exceeds the largest
        // float, about 3.4e38, so v is left empty and refused.
        if (!in.empty())
            v = fits_single(in.value) ? std::optional<float>(static_cast<float>(in.value))
                                      : std::nullopt;
        if (v && accept(*v)) {
            row.put(column, free_single(*v), width + 1);
            return *v;
        }
        row.refuse();
    }
}

std::string ask_text(EntryRow& row, int column, int width, const std::string& current) {
    for (;;) {
        FieldInput in = row.edit(column, current, width, FieldKind::text);
        std::string v = in.empty() ? current : in.text;
        if (v.find(',') == std::string::npos) {
            row.put(column, v, width);
            return v;
        }
        row.refuse();
    }
}

void confirmed_row(Screen& s, const ConfirmedRow& r) {
    if (r.enter_first) r.enter();
    for (;;) {
        s.newline(r.lines_below - 1);
        if (!r.consistent()) {
            s.bell();
            s.newline();
        } else if (s.all_right(r.prompt_column) == 'Y') {
            return;
        }
        // With lines_below 3 the question stands three lines under the row and the cursor ends on
        // the fourth, hence 4 lines up.
        s.cursor_up(r.lines_below + 1);
        r.enter();
    }
}

}  // namespace kaldex
