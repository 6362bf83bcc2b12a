#include "common/line_input.h"

#include "common/console.h"
#include "common/screen.h"

namespace kaldex {

std::string read_line(Screen& screen) {
    std::string line;
    screen.cursor_on();
    for (;;) {
        int key = screen.read_key();
        if (key == kKeyEnter) break;
        if (key == kKeyBackSpace) {
            if (line.empty()) continue;
            line.pop_back();
            screen.back_space();
            screen.text(" ");
            screen.back_space();
            continue;
        }
        // Printable ASCII only: a typed byte of 128 would pass for the sequence terminator.
        if (key < 32 || key > 126) continue;
        if (screen.column() >= screen.style().last_column) continue;
        line += static_cast<char>(key);
        screen.text(std::string(1, static_cast<char>(key)));
    }
    screen.newline();
    screen.cursor_off();
    return line;
}

std::optional<int> whole_number(std::string_view line) {
    std::size_t b = line.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    std::size_t e = line.find_last_not_of(' ');
    std::string_view t = line.substr(b, e - b + 1);
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Six digits are far beyond any list number and keep the value clear of overflow.
    if (t.empty() || t.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

}  // namespace kaldex
