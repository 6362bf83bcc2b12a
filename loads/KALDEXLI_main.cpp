#include "common/program.h"
#include "loads/load_input.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXLI", kaldex::load_input, argc, argv);
}
