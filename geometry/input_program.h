#pragma once
// KALDEXGI: a new frame from the keyboard, screen after screen; at the end GEOMETRY.DAT is
// written, every load and result file of the data drive is emptied, and KALDEXER checks it.
#include <string>

#include "common/config.h"
#include "common/program.h"

namespace kaldex {

std::string geometry_input(Environment& env);

// The data drive as a new geometry leaves it: for every case its load, point, fixed-end and
// result files emptied, BANDFACT.DAT deleted and VECINDEX.DAT emptied, in that order.
void discard_loads_and_results(const Config& cfg);

}  // namespace kaldex
