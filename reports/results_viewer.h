#pragma once
// KALDEXRV: the analysis results on the screen, case by case, in pages of ten lines:
// joint displacements, member end-actions and support actions. Hands over to MENU.
#include <string>

#include "common/program.h"

namespace kaldex::reports {

ProgramName results_viewer(Environment& env);

}  // namespace kaldex::reports
