#include "drawings/page_layout.h"

#include <algorithm>
#include <cmath>

namespace kaldex::drawings {

Extents frame_extents(const Geometry& g) {
    Extents e;
    if (g.joints.empty()) {
        e.xmax = e.ymax = 1;
        return e;
    }
    e.xmin = e.xmax = g.joints[0].x;
    e.ymin = e.ymax = g.joints[0].y;
    for (const Joint& j : g.joints) {
        e.xmin = std::min(e.xmin, double(j.x));
        e.xmax = std::max(e.xmax, double(j.x));
        e.ymin = std::min(e.ymin, double(j.y));
        e.ymax = std::max(e.ymax, double(j.y));
    }
    // A frame of one column or one beam keeps its length and gets a square shape round it.
    const double size = std::max({e.width(), e.height(), 1.0});
    if (e.width() < size * 0.2) {
        const double c = (e.xmin + e.xmax) / 2;
        e.xmin = c - size * 0.1;
        e.xmax = c + size * 0.1;
    }
    if (e.height() < size * 0.2) {
        const double c = (e.ymin + e.ymax) / 2;
        e.ymin = c - size * 0.1;
        e.ymax = c + size * 0.1;
    }
    return e;
}

double round_125_up(double v) {
    if (!(v > 0) || !std::isfinite(v)) return 1;
    double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        // A tolerance keeps 2.0000001 (a float product) at 2.
        if (m * p >= v * (1 - 1e-6)) return m * p;
    }
    return 10 * p;
}

double round_125_down(double v) {
    if (!(v > 0) || !std::isfinite(v)) return 1;
    double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {10.0, 5.0, 2.0, 1.0}) {
        if (m * p <= v * (1 + 1e-6)) return m * p;
    }
    return p;
}

double round_125_nearest(double v) {
    const double up = round_125_up(v), down = round_125_down(v);
    return up / v < v / down ? up : down;
}

Box drawing_area() {
    const double margin = 10 * kUnitsPerMm;
    const double title = 22 * kUnitsPerMm;
    return {margin, margin, kPageWidth - margin, kPageHeight - margin - title};
}

FrameLayout fit_frame(const Extents& frame, const Box& area, double length_mm) {
    FrameLayout f;
    f.frame = frame;
    f.area = area;
    // Room for supports below, arrows above and labels at the sides.
    const double pad = 18 * kUnitsPerMm;
    const double w = std::max(area.width() - 2 * pad, 10.0);
    const double h = std::max(area.height() - 2 * pad, 10.0);
    const double fit = std::min(w / frame.width(), h / frame.height());  // page units per length
    // 1:n means n length-mm per page-mm: fit page units = length_mm * kUnitsPerMm / n.
    f.scale_denominator = round_125_up(length_mm * kUnitsPerMm / fit);
    f.units_per_length = length_mm * kUnitsPerMm / f.scale_denominator;
    const double dw = frame.width() * f.units_per_length;
    const double dh = frame.height() * f.units_per_length;
    f.origin = {area.left + (area.width() - dw) / 2, area.top + (area.height() + dh) / 2};
    return f;
}

double scale_bar_length(const Extents& frame) {
    return round_125_down(std::max(frame.width(), frame.height()) / 5);
}

}  // namespace kaldex::drawings
