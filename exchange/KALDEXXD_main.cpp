// KALDEXXD [DIR] [--out FOLDER]: the project in DIR as a DXF drawing, DIR/export/dxf/FRAME.DXF.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "common/program.h"
#include "common/project_files.h"
#include "drawing_export.h"

// Parses the command line, then hands the drawing work to run_command as a callback that gets the
// project's environment. CLI11_PARSE returns from main by itself on a bad option or on --help, so
// nothing is written then. Without --out the folder comes from the project's configuration; the
// path is printed absolute, since either folder may be relative.
int main(int argc, char** argv) {
    std::filesystem::path dir = ".";
    std::filesystem::path out;
    CLI::App app{"KALDEXXD: the frame and the analysed cases' deflections and moments as DXF"};
    app.add_option("DIR", dir, "project folder (holds KALDEX.INF)");
    app.add_option("--out", out, "folder of the drawing (default: DIR/export/dxf)");
    CLI11_PARSE(app, argc, argv);
    return kaldex::run_command(
        "KALDEXXD", dir,
        [&](kaldex::Environment& env) {
            const std::filesystem::path written = kaldex::write_project_drawing(
                env.config, out.empty() ? kaldex::export_folder(env.config) / "dxf" : out);
            std::printf("KALDEXXD: drawing written to %s\n",
                        std::filesystem::absolute(written).lexically_normal().c_str());
            return kaldex::programs::kNone;
        },
        argv);
}
