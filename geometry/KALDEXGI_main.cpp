#include "geometry/input_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXGI", kaldex::geometry_input, argc, argv);
}
