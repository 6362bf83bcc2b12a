/*
 * Runs the fixed-end actions step as a process, memory setting first.
 */
#include "analysis/analysis_programs.h"

int main(int argc, char** argv) {
    kaldex::analysis::keep_freed_memory();
    return kaldex::run_program("KALDEX06", kaldex::analysis::fixed_end_actions_program, argc, argv);
}
