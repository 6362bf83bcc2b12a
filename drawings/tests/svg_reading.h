#pragma once
// Reading back what the pictures wrote, the way a test needs it: elements by attribute, their
// attributes, and the points of a path's subpaths. Only for the writer's own output.
#include <map>
#include <string>
#include <vector>

#include "drawings/svg_writer.h"

namespace kaldex::drawings::test {

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // for <text>
    double number(const std::string& a) const { return std::stod(attributes.at(a)); }
    bool has(const std::string& a) const { return attributes.count(a) != 0; }
};

// Every element in document order (opening and empty tags; closing tags skipped).
std::vector<Element> elements(const std::string& svg);
// Elements whose attribute `a` equals `v`.
std::vector<Element> with(const std::vector<Element>& all, const std::string& a,
                          const std::string& v);
// The subpaths of a path's d text (M, L and Z commands only).
std::vector<std::vector<Point>> subpaths(const std::string& d);

}  // namespace kaldex::drawings::test
