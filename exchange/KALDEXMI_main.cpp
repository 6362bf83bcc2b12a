// KALDEXMI MODEL [DIR]: the project in DIR from a JSON model or a DXF drawing.
#include <CLI/CLI.hpp>

#include "common/program.h"
#include "import_program.h"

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
    app.add_flag("--split", rq.split, "split lines where others end on them or cross them (DXF)");
    auto* tol = app.add_option(
        "--tolerance", tolerance,
        "line ends closer than this are one joint, in drawing units (DXF; default 1 mm)");
    app.add_option("--units", rq.units,
                   "drawing unit instead of $INSUNITS: m, cm, mm, ft, in (DXF)");
    auto* model = app.add_option(
        "--model", side, "JSON side file: name, date, modulus, thermal coefficient, loads (DXF)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (tol->count() > 0) {
        if (!(tolerance > 0)) {
            std::fprintf(stderr, "KALDEXMI: --tolerance must be greater than 0\n");
            return 1;
        }
        rq.tolerance = tolerance;
    }
    if (model->count() > 0) rq.side_model = std::filesystem::absolute(side);
    rq.model = std::filesystem::absolute(rq.model);
    return kaldex::run_command(
        "KALDEXMI", dir, [&](kaldex::Environment& env) { return kaldex::model_import(env, rq); },
        argv);
}
