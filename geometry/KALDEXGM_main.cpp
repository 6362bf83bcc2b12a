/*
 * Runs geometry_modification as KALDEXGM and returns the status of run_program.
 */
#include "geometry/geometry_modification.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXGM", kaldex::geometry::geometry_modification, argc, argv);
}
