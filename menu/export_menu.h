#pragma once
// The screen of choice 13 of MENU: the project's results as files for other tools (CSV tables,
// a JSON document, a DXF drawing) and its drawings (SVG files, an HTML report), each made by
// its own program run as a child in the project folder.
#include "common/screen.h"
#include "menu/programs.h"

namespace kaldex::menu {

// Runs the screen until the user returns to the main menu.
void export_menu(Screen& s, const Programs& programs);

}  // namespace kaldex::menu
