/*
 * Runs the displacements step; its result becomes the process exit status.
 */
#include "analysis/analysis_programs.h"

int main(int argc, char** argv) {
    kaldex::analysis::keep_freed_memory();
    return kaldex::run_program("KALDEX07", kaldex::analysis::displacements_program, argc, argv);
}
