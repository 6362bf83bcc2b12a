#include "geometry/verification_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXER", kaldex::geometry_verification, argc, argv);
}
