#pragma once
// The four programs of the analysis chain; each hands over to the next without a question.
#include <string>

#include "common/program.h"

namespace kaldex::analysis {

// KALDEXMX: equation numbers, band assembly and factorization into BANDFACT.DAT, the equation
// table VECINDEX.DAT; hands over to KALDEX06, or to nobody on a singular matrix.
ProgramName stiffness_matrix_program(Environment& env);
// KALDEX06: fixed-end actions and load vector of every flagged case into its EMPO.DAT.
ProgramName fixed_end_actions_program(Environment& env);
// KALDEX07: displacements of every flagged case into the text form of its SOLU.DAT.
ProgramName displacements_program(Environment& env);
// KALDEX08: end-actions and support reactions; the final random form of SOLU.DAT; MENU.
ProgramName end_actions_program(Environment& env);

// Called first by each program of the chain, which reads and writes files of up to half a
// megabyte one after another: memory freed is kept for the next file instead of being given
// back to the system, whose fresh pages each cost a fault when first touched.
void keep_freed_memory();

}  // namespace kaldex::analysis
