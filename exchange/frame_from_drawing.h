#pragma once
// A frame from the lines and points of a drawing: members from the lines on section layers,
// joints where line ends meet within a tolerance, supports from the points on support layers,
// joints numbered for a narrow band. Pure: drawing in, frame out.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/geometry.h"
#include "drawing.h"

namespace kaldex {

struct DrawingSettings {
    double scale = 1;          // project length units per drawing unit
    double tolerance = 0.001;  // in drawing units: line ends closer than this are one joint
    // Lines are always split where another line ends on them (a T-junction); where two lines
    // cross only with `split` (X-braces stay apart otherwise).
    bool split = false;
};

struct ImportedFrame {
    Geometry geometry;  // joints, restraints, sections, members, pinned members (no material)
    std::vector<std::pair<double, double>> joint_places;  // drawing coordinates of joint j at j-1
    std::vector<std::string> member_handles;              // entity handle of member m at m-1
    std::vector<std::string> section_layers;  // layer of section type t at t-1, as shown
    int band_before = 0;  // half-bandwidth in the order the joints were met in the drawing
    int band_after = 0;   // after the band-reducing numbering
    int supports = 0;
    int split_at_ends = 0;  // lines split where another line ends on them
    int crossings = 0;      // pairs of lines that cross: joined with `split`, else left apart
    std::map<std::string, int> ignored;  // "LINE on layer TEXT" -> count, other entity kinds
};

// A fault of the drawing (no line, a zero-length line, a support at no joint, two lines
// between the same two points...) is a DataError whose text starts with `source` (the file).
ImportedFrame frame_from_drawing(const Drawing& d, const DrawingSettings& s,
                                 const std::string& source);

// Project length units per drawing unit for $INSUNITS (0 or missing: metres) in a metric or an
// English project; a unit the importer does not take is a DataError naming `source`.
double drawing_scale(int insunits, bool metric, const std::string& source);
// The name of a drawing unit ("millimetres"), "" for a code the importer does not take.
std::string drawing_unit_name(int insunits);
// 1 mm in drawing units.
double millimetre_in_drawing_units(int insunits);

}  // namespace kaldex
