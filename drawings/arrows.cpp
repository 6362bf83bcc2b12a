#include "drawings/arrows.h"

#include <cmath>
#include <numbers>

namespace kaldex::drawings {

namespace {
void head_at(PathData& heads, Point tip, Point dir, double size) {
    // dir: unit vector of travel at the tip.
    Point n{-dir.y, dir.x};
    Point base{tip.x - dir.x * size, tip.y - dir.y * size};
    heads.move(tip)
        .line({base.x + n.x * size * 0.38, base.y + n.y * size * 0.38})
        .line({base.x - n.x * size * 0.38, base.y - n.y * size * 0.38})
        .close();
}
}  // namespace

void arrow(PathData& shafts, PathData& heads, Point tail, Point head, double head_size) {
    const double dx = head.x - tail.x, dy = head.y - tail.y, l = std::hypot(dx, dy);
    if (l < 1e-6) return;
    Point dir{dx / l, dy / l};
    const double size = std::min(head_size, l * 0.6);
    shafts.move(tail).line({head.x - dir.x * size * 0.8, head.y - dir.y * size * 0.8});
    head_at(heads, head, dir, size);
}

void moment_arrow(PathData& shafts, PathData& heads, Point c, double r, bool counter_clockwise) {
    // Page angles: y points down, so a visually counter-clockwise turn decreases the angle
    // measured with the page's axes.
    const double pi = std::numbers::pi;
    const double start = counter_clockwise ? pi * 0.75 : pi * 0.25;
    const double sweep = pi * 1.5 * (counter_clockwise ? -1 : 1);
    const double end = start + sweep;
    Point a{c.x + r * std::cos(start), c.y + r * std::sin(start)};
    Point b{c.x + r * std::cos(end), c.y + r * std::sin(end)};
    // SVG's sweep flag 1 turns towards increasing page angles.
    shafts.move(a).arc(r, true, !counter_clockwise, b);
    const double s = counter_clockwise ? -1 : 1;
    Point dir{-std::sin(end) * s, std::cos(end) * s};
    head_at(heads, {b.x + dir.x * 2, b.y + dir.y * 2}, dir, 7);
}

}  // namespace kaldex::drawings
