#pragma once
// The frame as a DXF drawing: members as lines on a layer per section (the importer's layer
// names, so the drawing reads back as the same frame), joints as points, joint and member
// numbers as text, supports as points on their support layer with a small symbol, and any
// number of result layers (deflected shapes, moment diagrams) as lines.
#include <string>
#include <utility>
#include <vector>

#include "common/geometry.h"

namespace kaldex {

// Polylines of one result layer, in the frame's coordinates.
struct ResultLayer {
    std::string name;  // DEFLECTED-DEAD, MOMENT-DEAD, ...
    int colour = 1;    // DXF colour number
    std::vector<std::vector<std::pair<double, double>>> polylines;
};

// The whole drawing text (ASCII DXF R12, $INSUNITS metres or feet). `g` carries its derived
// values. Throws WriteError when the scratch file dxflib writes through cannot be used.
std::string frame_dxf(const Geometry& g, bool metric, const std::vector<ResultLayer>& results = {});

// Layer names of the frame drawing that carry no frame (the importer ignores them).
inline constexpr const char* kJointLayer = "JOINTS";
inline constexpr const char* kJointNumberLayer = "JOINT-NUMBERS";
inline constexpr const char* kMemberNumberLayer = "MEMBER-NUMBERS";
inline constexpr const char* kSupportSymbolLayer = "SUPPORT-SYMBOLS";

}  // namespace kaldex
