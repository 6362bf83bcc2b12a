#pragma once
// The body of the geometry report: page headers, the summary of the structure and its five
// sections (joint coordinates, types of sections, members, restricted joints, pinned members),
// with the page checks that repeat a section's heading on every continuation page.
#include "common/config.h"
#include "common/geometry.h"
#include "common/printer.h"

namespace kaldex::reports {

void print_geometry_pages(Printer& p, const Geometry& g, const Config& cfg);

}  // namespace kaldex::reports
