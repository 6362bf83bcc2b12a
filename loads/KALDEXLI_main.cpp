/*
 * Runs load_input through run_program and exits with the status it returns.
 */
#include "common/program.h"
#include "loads/load_input.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXLI", kaldex::loads::load_input, argc, argv);
}
