#include "common/program.h"
#include "install/installation_program.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXIS", kaldex::install::installation_program, argc, argv);
}
