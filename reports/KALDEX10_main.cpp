#include "common/program.h"
#include "reports/sketch_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEX10", kaldex::frame_sketch, argc, argv);
}
