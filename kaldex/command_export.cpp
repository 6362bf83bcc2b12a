// kaldex export [DIR] [--format csv|json] [--out OUTDIR]: the model and results of the project
// as CSV tables or one JSON document, by KALDEXXP run in DIR (default DIR/export/csv/ or
// DIR/export/json/; with --out, OUTDIR/csv/ or OUTDIR/json/).
#include <CLI/CLI.hpp>
#include <memory>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
struct ExportArguments {
    std::filesystem::path folder = ".";
    std::string format = "csv";
    std::filesystem::path out;
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<ExportArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--format", args->format, "csv (default) or json")
        ->check(CLI::IsMember({"csv", "json"}));
    sub.add_option("--out", args->out, "folder for csv/ and json/ (default: DIR/export)");
    return [args](const Context& ctx) {
        std::vector<std::string> options = {"--format", args->format};
        // The program runs in DIR: a folder named from here must still mean the same place.
        if (!args->out.empty()) {
            options.push_back("--out");
            options.push_back(std::filesystem::absolute(args->out).string());
        }
        return run_suite_program(ctx.self_folder, {"KALDEXXP", args->folder, options});
    };
}
}  // namespace

extern const Command command_export;
const Command command_export{"export", "write the model and results of DIR as CSV or JSON files",
                             attach};

}  // namespace kaldex::cli
