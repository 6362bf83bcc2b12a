#pragma once
// MENU, the main menu: starts the programs of the suite, sets the report options and the case
// flags they read, offers the envelope menu and the installation.
#include <string>

#include "common/program.h"
#include "menu/programs.h"

namespace kaldex::menu {

// The menu over the given programs; returns the program to hand over to ("" to end).
ProgramName main_menu(Environment& env, const Programs& programs);
// The program function of MENU.
ProgramName menu_program(Environment& env);

}  // namespace kaldex::menu
