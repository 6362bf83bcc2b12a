/*
 * Runs load_modification through run_program and exits with the status it returns.
 */
#include "common/program.h"
#include "loads/load_modification.h"

int main(int argc, char** argv) {
    return kaldex::run_program("KALDEXLM", kaldex::loads::load_modification, argc, argv);
}
