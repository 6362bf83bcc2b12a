#pragma once
// A number for a message or a table cell of the new analyses: `digits` significant digits, in
// fixed or exponent notation as printf's %g chooses, trailing zeros dropped ("0.012", "1.2e+06").
#include <string>

namespace kaldex {

std::string short_number(double v, int digits);

}  // namespace kaldex
