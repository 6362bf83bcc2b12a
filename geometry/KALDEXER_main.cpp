/*
 * Runs geometry_verification as KALDEXER and returns the status of run_program.
 */
#include "geometry/geometry_verification.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXER", kaldex::geometry::geometry_verification, argc, argv);
}
