// KALDEXMI MODEL [DIR]: the project in DIR from a JSON model or a DXF drawing.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/errors.h"
#include "common/program.h"
#include "import_program.h"

namespace {

// A command line the importer cannot take (an unknown option, a value outside what an option
// takes) ends with this status before anything is read, as the kaldex command's usage faults do.
constexpr int kUsageFault = 2;

// A tolerance is a distance: only a positive number makes sense.
std::string positive_number(std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(v > 0))
        return "must be greater than 0, not " + text;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    kaldex::ImportRequest rq;
    std::filesystem::path dir = ".";
    double tolerance = 0;
    std::string side;
    CLI::App app{"KALDEXMI: a project from a JSON model or a DXF drawing of the frame"};
    app.add_option("MODEL", rq.model, "MODEL.json or FRAME.dxf")->required();
    app.add_option("DIR", dir, "project folder (holds KALDEX.INF)");
    app.add_flag("--force", rq.force, "replace an existing project without asking");
    app.add_flag("--renumber", rq.renumber, "number the joints for a narrow band (JSON)");
    app.add_flag("--split", rq.split,
                 "also split lines where they cross (DXF; a line another ends on is always split)");
    auto* tol = app.add_option(
        "--tolerance", tolerance,
        "line ends closer than this are one joint, in drawing units (DXF; default 1 mm)");
    tol->check(CLI::Validator(positive_number, "> 0"));
    app.add_option("--units", rq.units,
                   "drawing unit instead of $INSUNITS: m, cm, mm, ft, in (DXF)")
        ->check(CLI::IsMember({"m", "cm", "mm", "ft", "in"}));
    auto* model = app.add_option(
        "--model", side, "JSON side file: name, date, modulus, thermal coefficient, loads (DXF)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "KALDEXMI: %s\n", kaldex::shown_line(e.what()).c_str());
        return kUsageFault;
    }
    if (tol->count() > 0) rq.tolerance = tolerance;
    if (model->count() > 0) rq.side_model = std::filesystem::absolute(side);
    rq.model = std::filesystem::absolute(rq.model);
    return kaldex::run_command(
        "KALDEXMI", dir, [&](kaldex::Environment& env) { return kaldex::model_import(env, rq); },
        argv);
}
