#pragma once
// KALDEXLM: changes to the loads of existing load cases, rewritten through LOAD.BAK.
#include <string>

#include "common/program.h"

namespace kaldex::loads {

ProgramName load_modification(Environment& env);

}  // namespace kaldex::loads
