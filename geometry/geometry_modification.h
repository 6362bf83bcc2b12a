#pragma once
// KALDEXGM: the stored frame shown screen by screen, its values corrected and its tables
// extended (counts may only grow); new joints take chosen numbers and the old joints, the
// members, the restraints and the joint loads of every case are renumbered around them.
#include <string>

#include "common/program.h"

namespace kaldex::geometry {

ProgramName geometry_modification(Environment& env);

}  // namespace kaldex::geometry
