// kaldex report [DIR] [--out FILE] [--units project|si|us]: the project's self-contained HTML
// report, by KALDEXDW run in DIR (default DIR/report.html).
#include "kaldex/command.h"
#include "kaldex/folder_program.h"

namespace kaldex::cli {

namespace {
Work attach(CLI::App& sub) {
    return attach_folder_program(sub, "KALDEXDW", {"--report"},
                                 "the report file (default: DIR/report.html)");
}
}  // namespace

extern const Command command_report;
const Command command_report{"report", "write the HTML report of the project in DIR", attach};

}  // namespace kaldex::cli
