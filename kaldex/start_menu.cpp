/*
 * Makes sure the folder has a configuration before MENU is started in it: asks, writes the
 * delivered one on a yes, and otherwise stops with status 1.
 */
#include "kaldex/start_menu.h"

#include <optional>
#include <ostream>

#include "kaldex/configuration.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

int start_menu(const Context& ctx, const std::filesystem::path& folder) {
    if (!has_configuration(folder)) {
        ctx.out << "There is no KALDEX.INF in "
                << std::filesystem::weakly_canonical(folder).string()
                << ".\nCreate the delivered configuration here (Y/N)? " << std::flush;
        std::optional<char> answer = ctx.read_answer();
        ctx.out << '\n';
        // An empty answer (the input ended) equals neither letter, so it counts as a no.
        if (answer != 'Y' && answer != 'y') {
            ctx.err << "kaldex: no configuration created; MENU not started\n";
            return 1;
        }
        ctx.out << write_delivered_configuration(folder, false) << std::flush;
    }
    return run_suite_program(ctx, {"MENU", folder, {}});
}

}  // namespace kaldex::cli
