// kaldex export [DIR] [--format csv|json|dxf] [--out OUTDIR] [--units project|si|us]: the model
// and results of the project as CSV tables (in the units asked for) or one JSON document, by
// KALDEXXP run in DIR (default DIR/export/csv/ or DIR/export/json/; with --out, OUTDIR/csv/ or
// OUTDIR/json/), or as a DXF drawing by KALDEXXD (DIR/export/dxf/FRAME.DXF, or OUTDIR/dxf/).
#include <CLI/CLI.hpp>
#include <memory>

#include "kaldex/command.h"
#include "kaldex/folder_program.h"

namespace kaldex::cli {

namespace {
struct ExportArguments : FolderAndOut {
    std::string format = "csv";
    std::string units;
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<ExportArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--format", args->format, "csv (default), json or dxf")
        ->check(CLI::IsMember({"csv", "json", "dxf"}));
    sub.add_option("--out", args->out, "folder for csv/, json/ and dxf/ (default: DIR/export)");
    add_units_option(sub, args->units);
    return [args](const Context& ctx) {
        if (args->format == "dxf") {
            // A drawing is in the project's units, which the importer reads back.
            if (!args->units.empty()) throw UsageError("--units: not for --format dxf");
            FolderAndOut drawing = *args;
            if (!drawing.out.empty()) drawing.out /= "dxf";
            return run_in_folder(ctx, "KALDEXXD", drawing, {});
        }
        std::vector<std::string> options = {"--format", args->format};
        if (!args->units.empty()) options.insert(options.end(), {"--units", args->units});
        return run_in_folder(ctx, "KALDEXXP", *args, options);
    };
}
}  // namespace

extern const Command command_export;
const Command command_export{
    "export", "write the model and results of DIR as CSV or JSON files, or a DXF drawing", attach};

}  // namespace kaldex::cli
