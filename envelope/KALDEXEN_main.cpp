/*
 * Runs envelope_design through run_program, passing on the command line and exit code.
 */
#include "common/program.h"
#include "envelope/envelope_design.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXEN", kaldex::envelope::envelope_design, argc, argv);
}
