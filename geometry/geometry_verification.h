#pragma once
// KALDEXER: checks the geometry file, lists every fault, records in KALDEX.INF whether any was
// found (record 81) and hands over to MENU.
#include <string>

#include "common/program.h"

namespace kaldex::geometry {

ProgramName geometry_verification(Environment& env);

}  // namespace kaldex::geometry
