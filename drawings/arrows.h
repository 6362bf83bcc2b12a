#pragma once
// Arrows of forces and moments on the page.
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

// A straight arrow from tail to head: the shaft and a filled head, added to the paths given
// (shafts stroked, heads filled), so that a picture of many arrows stays a few elements.
void arrow(PathData& shafts, PathData& heads, Point tail, Point head, double head_size = 7);
// A curved arrow of about three quarters of a circle of radius r round the centre, turning
// counter-clockwise as seen on the page when `counter_clockwise`, else clockwise.
void moment_arrow(PathData& shafts, PathData& heads, Point centre, double r,
                  bool counter_clockwise);

}  // namespace kaldex::drawings
