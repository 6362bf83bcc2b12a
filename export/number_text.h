#pragma once
// Numbers as the export writes them: the shortest decimal text that reads back to the same
// single-precision value, with "." decimals and no thousands separators.
#include <string>

namespace kaldex::exporting {

// Appends the text of v (negative zero written as 0).
void append_number(std::string& out, float v);
std::string number_text(float v);
// Appends the decimal digits of a whole number.
void append_integer(std::string& out, long long v);

}  // namespace kaldex::exporting
