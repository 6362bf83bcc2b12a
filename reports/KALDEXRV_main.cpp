/*
 * Runs the results viewer as the program KALDEXRV, returning run_program's status.
 */
#include "common/program.h"
#include "reports/results_viewer.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXRV", kaldex::reports::results_viewer, argc, argv);
}
