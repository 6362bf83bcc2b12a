// kaldex import MODEL [DIR]: the project in DIR from a JSON model or a DXF drawing, by the
// suite's importer KALDEXMI, which checks the model whole before it writes anything.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
struct ImportArguments {
    std::filesystem::path model;
    std::filesystem::path folder = ".";
    bool force = false, renumber = false, split = false;
    // Unset means the option is left off the importer's command line, so the importer's own
    // default applies; a given 0 is still passed on.
    std::optional<double> tolerance;
    std::string units;
    std::filesystem::path side_model;
};

// Seventeen significant digits let a double survive the trip through text: 0.1 becomes
// 0.10000000000000001, which reads back as the same value. The stream's default of six would turn
// 0.123456789 into 0.123457.
std::string exact(double v) {
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
}

// KALDEXMI's command line: paths made absolute, since it runs in the project folder.
std::vector<std::string> importer_arguments(const ImportArguments& a) {
    // Started in /work, models/a.json becomes /work/models/a.json and still names the same file
    // after the change of folder. The "." is the project folder as the importer sees it.
    std::vector<std::string> args{std::filesystem::absolute(a.model).string(), "."};
    if (a.force) args.push_back("--force");
    if (a.renumber) args.push_back("--renumber");
    if (a.split) args.push_back("--split");
    if (a.tolerance) args.insert(args.end(), {"--tolerance", exact(*a.tolerance)});
    if (!a.units.empty()) args.insert(args.end(), {"--units", a.units});
    if (!a.side_model.empty())
        args.insert(args.end(), {"--model", std::filesystem::absolute(a.side_model).string()});
    return args;
}

// The options write into args during the parse, after this function has returned; the shared
// pointer captured by the returned function keeps that storage alive until the work runs.
Work attach(CLI::App& sub) {
    auto args = std::make_shared<ImportArguments>();
    sub.add_option("MODEL", args->model, "MODEL.json or FRAME.dxf")->required();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_flag("--force", args->force, "replace the project's files without asking");
    sub.add_flag("--renumber", args->renumber, "number the joints for a narrow band (JSON)");
    sub.add_flag("--split", args->split,
                 "split lines where another line ends on them or crosses them (DXF)");
    sub.add_option(
        "--tolerance", args->tolerance,
        "line ends closer than this are one joint, in drawing units (DXF; default 1 mm)");
    // A unit outside the list already fails in the parse, so run_kaldex reports it as a usage
    // error, status 2, and no program starts.
    sub.add_option("--units", args->units,
                   "drawing unit instead of $INSUNITS: m, cm, mm, ft, in (DXF)")
        ->check(CLI::IsMember({"m", "cm", "mm", "ft", "in"}));
    sub.add_option("--model", args->side_model,
                   "JSON side file with name, date, modulus, thermal coefficient and loads (DXF)");
    return [args](const Context& ctx) {
        // Tested when the work runs, since DIR is known only after the parse. Failure gives status
        // 1 before the importer is started.
        if (!std::filesystem::exists(args->folder / "KALDEX.INF"))
            throw Failure(args->folder.string() +
                          " holds no KALDEX.INF; make it a project first: kaldex init " +
                          args->folder.string());
        return run_suite_program(ctx.self_folder,
                                 {"KALDEXMI", args->folder, importer_arguments(*args)});
    };
}
}  // namespace

extern const Command command_import;
const Command command_import{"import", "make the project in DIR from a JSON model or a DXF drawing",
                             attach};

}  // namespace kaldex::cli
