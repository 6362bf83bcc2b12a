#pragma once
// The heading box that opens the geometry report's pages and the frame sketch: a line of 62
// "*" at column 10, an empty framed line and again 62 "*". Works on the printer, the screen
// or anything else with at() and newline().
#include <string>

namespace kaldex::reports {

template <class Device>
void heading_box(Device& out) {
    const std::string stars(62, '*');
    out.at(10, stars);
    out.newline();
    out.at(10, "|");
    out.at(71, "|");
    out.newline();
    out.at(10, stars);
    out.newline();
}

}  // namespace kaldex::reports
