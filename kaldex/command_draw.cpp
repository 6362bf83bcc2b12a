// kaldex draw [DIR] [--out OUTDIR] [--units project|si|us]: the project's pictures as SVG
// files, by KALDEXDW run in DIR (default DIR/drawings/).
#include "kaldex/command.h"
#include "kaldex/folder_program.h"

namespace kaldex::cli {

namespace {
Work attach(CLI::App& sub) {
    return attach_folder_program(sub, "KALDEXDW", {},
                                 "folder for the SVG files (default: DIR/drawings)");
}
}  // namespace

extern const Command command_draw;
const Command command_draw{"draw", "write the drawings of the project in DIR as SVG files", attach};

}  // namespace kaldex::cli
