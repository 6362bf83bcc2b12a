/*
 * Calls the four analysis programs in chain order on one shared environment; its console throws
 * EndOfInput if a step asks for a key, so no run blocks on input.
 */
#include "analysis/bench/in_process_chain.h"

#include "analysis/analysis_programs.h"
#include "analysis/bench/null_console.h"
#include "common/printer.h"
#include "common/program.h"

namespace kaldex::frames {

void analyse_in_process(const Config& cfg, const ConfigFile& file) {
    NullConsole console;
    CapturePrinter printer;
    Environment env{cfg, file, console, printer, {}};
    analysis::stiffness_matrix_program(env);
    analysis::fixed_end_actions_program(env);
    analysis::displacements_program(env);
    analysis::end_actions_program(env);
}

}  // namespace kaldex::frames
