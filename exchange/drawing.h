#pragma once
// The parts of a DXF drawing that can describe a frame, as plain data in drawing units.
#include <map>
#include <string>
#include <vector>

namespace kaldex {

struct DrawingLine {
    std::string layer;
    std::string handle;  // the entity's handle (hex), with "/n" for segment n of a polyline
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DrawingPoint {
    std::string layer;
    std::string handle;
    double x = 0, y = 0;  // a POINT, or the centre of a CIRCLE
};

struct Drawing {
    // LINEs and polyline segments on layers that may be the frame's, in drawing order; the
    // others are only counted, in other_entities and lines_elsewhere.
    std::vector<DrawingLine> lines;
    std::vector<DrawingPoint> points;  // on layers that may be supports
    int lines_elsewhere = 0;
    // Lines on section layers past the 801st, counted only: no frame of the suite has so many.
    long lines_beyond = 0;
    int insunits = 0;                           // $INSUNITS, 0 when the header has none
    std::map<std::string, int> other_entities;  // kind -> count, of entities that are no frame
};

}  // namespace kaldex
