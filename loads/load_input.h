#pragma once
// KALDEXLI: entry of the joint loads and member loads of the marked load cases.
#include <string>

#include "common/program.h"

namespace kaldex::loads {

ProgramName load_input(Environment& env);

}  // namespace kaldex::loads
