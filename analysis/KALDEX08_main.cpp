/*
 * Runs the end-actions step, with freed memory kept before any file work.
 */
#include "analysis/analysis_programs.h"

int main(int argc, char** argv) {
    kaldex::analysis::keep_freed_memory();
    return kaldex::run_program("KALDEX08", kaldex::analysis::end_actions_program, argc, argv);
}
