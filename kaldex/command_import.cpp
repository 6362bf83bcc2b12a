// kaldex import MODEL [DIR] [options]: the project in DIR from a JSON model or a DXF drawing, by
// the suite's importer KALDEXMI, which checks the model whole before it writes anything.
//
// The arguments are KALDEXMI's and go to it as they were typed, --help included: the importer
// alone declares and checks them (a usage fault exits 2 there too), so the command cannot come
// to disagree with it. It runs in the current folder, where the paths were typed from.
#include <CLI/CLI.hpp>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
Work attach(CLI::App& sub) {
    sub.prefix_command();
    sub.set_help_flag();
    sub.footer(
        "Arguments: MODEL.json or FRAME.dxf [DIR] [OPTIONS], given to KALDEXMI as they stand;\n"
        "'kaldex import --help' shows its usage and options.");
    CLI::App* importer = &sub;
    return [importer](const Context& ctx) {
        return run_suite_program(ctx, {"KALDEXMI", ".", importer->remaining()});
    };
}
}  // namespace

extern const Command command_import;
const Command command_import{"import", "make the project in DIR from a JSON model or a DXF drawing",
                             attach};

}  // namespace kaldex::cli
