#include "menu/value_row.h"

#include "common/numfmt.h"

namespace kaldex::menu {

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

}  // namespace kaldex::menu
