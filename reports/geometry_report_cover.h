#pragma once
// The cover page of the geometry report: title, project name and date, units table, legend.
#include "common/config.h"
#include "common/geometry.h"
#include "common/printer.h"

namespace kaldex::reports {

void print_cover_page(Printer& p, const Geometry& g, const Config& cfg);

}  // namespace kaldex::reports
