#pragma once
// KALDEXRR: the printed results of the analysed load cases, case by case, with a progress
// line per case on the screen. Hands over to MENU.
#include <string>

#include "common/program.h"

namespace kaldex::reports {

ProgramName results_report(Environment& env);

}  // namespace kaldex::reports
