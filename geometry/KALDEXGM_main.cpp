#include "geometry/modify_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXGM", kaldex::geometry_modification, argc, argv);
}
