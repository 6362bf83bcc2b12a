#pragma once
// Typed lines of the terminal screens: keys echoed as they come, back-space taking the last
// one away, Enter ending the line.
#include <optional>
#include <string>
#include <string_view>

namespace kaldex {

class Screen;

// Reads a line at the cursor and ends it. Only printable characters are taken, and none once
// the cursor stands in the last usable column.
std::string read_line(Screen& screen);

// A whole number typed on a line (blanks around it allowed), or nothing for any other text.
std::optional<int> whole_number(std::string_view line);

}  // namespace kaldex
