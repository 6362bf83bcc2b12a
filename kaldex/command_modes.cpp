// kaldex modes [DIR] [--count N] [--mass DEAD=1,LIVE=0.25[,self]]
// [--mass-matrix lumped|consistent] [--divide N]: the natural modes of the project in DIR by
// KALDEXMO, which stores them in B:MODES.DAT and shows the table of modes.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "kaldex/command.h"
#include "kaldex/folder_program.h"

namespace kaldex::cli {

namespace {
// Zero and the empty string stand for an option that was not given. The work below then leaves
// that option out of the command line, so KALDEXMO applies its own default.
struct ModesArguments {
    FolderAndOut where;
    int count = 0;
    std::string mass;
    std::string matrix;
    int divide = 0;
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<ModesArguments>();
    sub.add_option("DIR", args->where.folder, "project folder (default: the current folder)");
    sub.add_option("--count", args->count,
                   "number of modes (default: as many as take 90 % of the mass in X)")
        ->check(CLI::Range(1, 50));
    sub.add_option("--mass", args->mass,
                   "sources of mass for this run, e.g. DEAD=1,LIVE=0.25,self");
    sub.add_option("--mass-matrix", args->matrix, "lumped (default) or consistent")
        ->check(CLI::IsMember({"lumped", "consistent"}));
    sub.add_option("--divide", args->divide, "pieces of every member carrying its own mass")
        ->check(CLI::Range(1, 50));
    // The work runs after attach has returned: the shared pointer keeps the parsed values alive
    // until then, but the subcommand is held by plain address and must outlive the work.
    return [args, sub_ptr = &sub](const Context& ctx) {
        std::vector<std::string> options;
        // The range check admits 1 to 50, so 0 can only mean that --count was not typed; --count
        // 12 is passed on as the two arguments "--count" and "12".
        if (args->count > 0)
            options.insert(options.end(), {"--count", std::to_string(args->count)});
        // Asks the parser whether --mass was typed instead of testing the text for emptiness, so a
        // value given as empty is still handed to KALDEXMO.
        if (sub_ptr->count("--mass") > 0) options.insert(options.end(), {"--mass", args->mass});
        if (!args->matrix.empty()) options.insert(options.end(), {"--mass-matrix", args->matrix});
        if (args->divide > 0)
            options.insert(options.end(), {"--divide", std::to_string(args->divide)});
        return run_in_folder(ctx, "KALDEXMO", args->where, options);
    };
}
}  // namespace

extern const Command command_modes;
const Command command_modes{"modes", "find the natural modes of DIR (periods, mode shapes)",
                            attach};

}  // namespace kaldex::cli
