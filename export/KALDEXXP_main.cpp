// KALDEXXP [--format csv|json] [--out OUTDIR] [--units project|si|us]: exports the project of the
// current folder.
#include <CLI/CLI.hpp>

#include "export/export_program.h"

// Reads the command line into ExportOptions and runs export_program through run_command in the
// current folder, returning its result as the exit code. CLI11_PARSE leaves main by itself on
// --help or a bad argument, so the export starts only with checked options. The --units words
// accepted here must stay ones that parse_unit_choice knows, because its optional is dereferenced
// without a test.
int main(int argc, char** argv) {
    kaldex::exporting::ExportOptions options;
    CLI::App app{"KALDEXXP: export the results of the project in the current folder"};
    std::string format = "csv";
    app.add_option("--format", format, "csv or json")->check(CLI::IsMember({"csv", "json"}));
    app.add_option("--out", options.out, "folder for csv/ and json/ (default: export/)");
    std::string units = "project";
    app.add_option("--units", units, "CSV values in the project's units (default), SI or US")
        ->check(CLI::IsMember({"project", "si", "us"}));
    CLI11_PARSE(app, argc, argv);
    options.units = *kaldex::parse_unit_choice(units);
    options.format =
        format == "json" ? kaldex::exporting::Format::json : kaldex::exporting::Format::csv;
    return kaldex::run_command(
        "KALDEXXP", ".",
        [&](kaldex::Environment& env) { return kaldex::exporting::export_program(env, options); },
        argv);
}
