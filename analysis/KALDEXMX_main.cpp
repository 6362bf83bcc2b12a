/*
 * Runs the stiffness matrix step; the memory setting must precede its file work.
 */
#include "analysis/analysis_programs.h"

int main(int argc, char** argv) {
    kaldex::analysis::keep_freed_memory();
    return kaldex::run_program("KALDEXMX", kaldex::analysis::stiffness_matrix_program, argc, argv);
}
