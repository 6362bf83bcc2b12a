#pragma once
// KALDEXGR: the printed geometry report, optionally with a cover page, handing over to the
// frame sketch when record 7 of the configuration asks for it.
#include <string>

#include "common/program.h"

namespace kaldex::reports {

ProgramName geometry_report(Environment& env);

}  // namespace kaldex::reports
