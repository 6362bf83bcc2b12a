/*
 * Runs load_integration through run_program, passing on the command line and exit code.
 */
#include "common/program.h"
#include "envelope/load_integration.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXIN", kaldex::envelope::load_integration, argc, argv);
}
