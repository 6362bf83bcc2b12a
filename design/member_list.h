#pragma once
// A list of member numbers as typed on a command line: "3", "1,4-7".
#include <string>
#include <vector>

namespace kaldex::design {

// The numbers in order of the text; false with `fault` saying why for anything but numbers
// from 1 and ascending ranges. An empty text is an empty list.
bool parse_member_list(const std::string& text, std::vector<int>& out, std::string& fault);

}  // namespace kaldex::design
