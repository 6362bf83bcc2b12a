/*
 * Passes control to menu_program through run_program and exits with the status that returns.
 */
#include "common/program.h"
#include "menu/menu_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("MENU", kaldex::menu::menu_program, argc, argv);
}
