/*
 * Passes control to envelope_menu_program through run_program and exits with the status that
 * returns.
 */
#include "common/program.h"
#include "menu/envelope_menu_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("EMENU", kaldex::menu::envelope_menu_program, argc, argv);
}
