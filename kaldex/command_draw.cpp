// kaldex draw [DIR] [--out OUTDIR]: the project's pictures as SVG files, by KALDEXDW run in
// DIR (default DIR/drawings/).
#include <CLI/CLI.hpp>
#include <memory>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
struct DrawArguments {
    std::filesystem::path folder = ".";
    std::filesystem::path out;
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<DrawArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--out", args->out, "folder for the SVG files (default: DIR/drawings)");
    return [args](const Context& ctx) {
        std::vector<std::string> options;
        // The program runs in DIR: a folder named from here must still mean the same place.
        if (!args->out.empty()) options = {"--out", std::filesystem::absolute(args->out).string()};
        return run_suite_program(ctx.self_folder, {"KALDEXDW", args->folder, options});
    };
}
}  // namespace

extern const Command command_draw;
const Command command_draw{"draw", "write the drawings of the project in DIR as SVG files", attach};

}  // namespace kaldex::cli
