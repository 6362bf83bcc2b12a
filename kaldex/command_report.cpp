// kaldex report [DIR] [--out FILE]: the project's self-contained HTML report, by KALDEXDW run
// in DIR (default DIR/report.html).
#include <CLI/CLI.hpp>
#include <memory>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
struct ReportArguments {
    std::filesystem::path folder = ".";
    std::filesystem::path file;
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<ReportArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--out", args->file, "the report file (default: DIR/report.html)");
    return [args](const Context& ctx) {
        std::vector<std::string> options = {"--report"};
        if (!args->file.empty()) {
            options.push_back("--out");
            options.push_back(std::filesystem::absolute(args->file).string());
        }
        return run_suite_program(ctx.self_folder, {"KALDEXDW", args->folder, options});
    };
}
}  // namespace

extern const Command command_report;
const Command command_report{"report", "write the HTML report of the project in DIR", attach};

}  // namespace kaldex::cli
