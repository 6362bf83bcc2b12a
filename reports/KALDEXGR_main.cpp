#include "common/program.h"
#include "reports/geometry_report_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXGR", kaldex::geometry_report, argc, argv);
}
