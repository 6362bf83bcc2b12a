/*
 * Runs the geometry report as the program KALDEXGR, returning run_program's status.
 */
#include "common/program.h"
#include "reports/geometry_report.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXGR", kaldex::reports::geometry_report, argc, argv);
}
