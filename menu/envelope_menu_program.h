#pragma once
// EMENU, the envelope menu: the design data and the load combinations of ENVELOPE.INF, the
// load integration and the envelope program; returns to the main menu.
#include <string>

#include "common/program.h"
#include "menu/programs.h"

namespace kaldex::menu {

ProgramName envelope_menu(Environment& env, const Programs& programs);
// The program function of EMENU.
ProgramName envelope_menu_program(Environment& env);

}  // namespace kaldex::menu
