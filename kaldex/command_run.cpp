// kaldex run PROGRAM [DIR]: one program of the suite, started by name in DIR; it chains on as
// it would from MENU, and its exit status is kaldex's.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
struct RunArguments {
    std::string program;
    std::filesystem::path folder = ".";
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<RunArguments>();
    sub.add_option("PROGRAM", args->program, "program of the suite: " + suite_program_list())
        ->required();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    return [args](const Context& ctx) {
        if (!is_suite_program(args->program)) {
            throw UsageError("no program " + args->program +
                             " in the suite; the programs are: " + suite_program_list());
        }
        return run_suite_program(ctx, {args->program, args->folder, {}});
    };
}
}  // namespace

extern const Command command_run;
const Command command_run{"run", "start the program PROGRAM of the suite in DIR", attach};

}  // namespace kaldex::cli
