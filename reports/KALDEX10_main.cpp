#include "common/program.h"
#include "reports/frame_sketch.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEX10", kaldex::reports::frame_sketch, argc, argv);
}
