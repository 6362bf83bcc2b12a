#pragma once
// KALDEXGI: a new frame from the keyboard, screen after screen; at the end GEOMETRY.DAT is
// written, every load and result file of the data drive is emptied, and KALDEXER checks it.
#include <string>

#include "common/program.h"

namespace kaldex::geometry {

ProgramName geometry_input(Environment& env);

}  // namespace kaldex::geometry
