/*
 * Runs the results report as the program KALDEXRR, returning run_program's status.
 */
#include "common/program.h"
#include "reports/results_report.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXRR", kaldex::reports::results_report, argc, argv);
}
