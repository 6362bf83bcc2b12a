// KALDEXDW [--report] [--out PATH] [--units project|si|us]: the pictures of the project in the
// current folder as SVG files (default: drawings/), or with --report the HTML report (default:
// report.html).
#include <CLI/CLI.hpp>

#include "drawings/drawing_program.h"

int main(int argc, char** argv) {
    kaldex::drawings::DrawingRequest r;
    CLI::App app{"KALDEXDW: drawings and the HTML report of the project in the current folder"};
    app.add_flag("--report", r.report, "write the HTML report instead of the SVG drawings");
    app.add_option("--out", r.out,
                   "folder of the drawings (default drawings/) or file of the report "
                   "(default report.html)");
    std::string units = "project";
    app.add_option("--units", units, "values in the project's units (default), SI or US customary")
        ->check(CLI::IsMember({"project", "si", "us"}));
    CLI11_PARSE(app, argc, argv);
    r.units = *kaldex::parse_unit_choice(units);
    return kaldex::run_command(
        "KALDEXDW", ".",
        [&](kaldex::Environment& env) { return kaldex::drawings::drawing_program(env, r); }, argv);
}
