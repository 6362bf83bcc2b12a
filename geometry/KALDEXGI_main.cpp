/*
 * Runs geometry_input as KALDEXGI and returns the status of run_program.
 */
#include "geometry/geometry_input.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXGI", kaldex::geometry::geometry_input, argc, argv);
}
