#pragma once
// Where the frame goes on the page: an A4 landscape sheet in user units of a quarter millimetre,
// the frame drawn at a round scale (1:50, 1:100, 1:200 ...) inside the drawing area, and the
// 1-2-5 values used for every scale of the pictures.
#include <vector>

#include "common/geometry.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

// A4 landscape, 4 user units per millimetre.
inline constexpr double kUnitsPerMm = 4;
inline constexpr double kPageWidth = 297 * kUnitsPerMm;
inline constexpr double kPageHeight = 210 * kUnitsPerMm;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The frame's joints in frame coordinates (length unit); at least one unit wide and high, so
// that a frame of one line still has a shape.
struct Extents {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
};
Extents frame_extents(const Geometry& g);

// The smallest value 1, 2 or 5 times a power of ten that is not below v (v > 0), and the
// largest not above it.
double round_125_up(double v);
double round_125_down(double v);
// Whichever of the two is nearer to v in ratio.
double round_125_nearest(double v);

// Frame coordinates to page units: X to the right, Y up on the frame and down on the page.
struct FrameLayout {
    Extents frame;
    double units_per_length = 1;     // page units per length unit of the frame
    double scale_denominator = 100;  // the frame is drawn at 1:scale_denominator
    Box area;                        // the drawing area on the page
    Point origin;                    // page position of (frame.xmin, frame.ymin)
    Point to_page(double x, double y) const {
        return {origin.x + (x - frame.xmin) * units_per_length,
                origin.y - (y - frame.ymin) * units_per_length};
    }
    Point to_page(const Joint& j) const { return to_page(j.x, j.y); }
};

// The drawing area of a page: the sheet less its margins and the title block at the bottom.
Box drawing_area();
// The frame centred in the area at the smallest round scale 1:n (n a 1-2-5 value) that fits,
// with room left round it for supports, arrows and labels. length_mm: millimetres per length
// unit (1000 metric, 304.8 English).
FrameLayout fit_frame(const Extents& frame, const Box& area, double length_mm);

// A length of the frame's unit for the scale bar: a 1-2-5 value about a fifth of the frame.
double scale_bar_length(const Extents& frame);

}  // namespace kaldex::drawings
