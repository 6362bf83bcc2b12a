/*
 * Prints the geometry of a frame and names the program that runs next. The geometry is read once
 * and passed to the optional cover page and then to the numbered tables. Two options of the
 * configuration choose the cover page and whether control goes to the sketch or to the menu.
 */
#include "geometry_report.h"

#include <string>

#include "common/files.h"
#include "common/geometry.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "geometry_report_cover.h"
#include "geometry_report_pages.h"

namespace kaldex::reports {

namespace {

// Bytes of configuration record 7.
constexpr int kCoverPageByte = 2;
constexpr int kSketchByte = 4;

void title_block(Screen& s) {
    title_banner(s, {.title_column = 15,
                     .title = "*** PRINTING GEOMETRY OF PLANE FRAMED STRUCTURE ***",
                     .banner_column = 12});
    s.newline(2);
}

}  // namespace

ProgramName geometry_report(Environment& env) {
    Screen screen(env.console, env.config);
    title_block(screen);
    // The whole file is read before anything is printed: a damaged file prints nothing.
    const Geometry g = read_geometry(geometry_file(env.config));
    screen.line_at(37, "PROJECT");
    screen.line_at(37, "=======");
    screen.project_line(g.name);

    if (env.file.option(record::kGeometryReport, kCoverPageByte)) {
        print_cover_page(env.printer, g, env.config);
    }
    print_geometry_pages(env.printer, g, env.config);

    if (env.file.option(record::kGeometryReport, kSketchByte)) {
        // The sketch neither clears the screen nor feeds a page, so both are done here; otherwise
        // it would follow the last table on the same sheet.
        screen.erase();
        env.printer.form_feed();
        env.printer.newline();
        return programs::kFrameSketch;
    }
    return programs::kMenu;
}

}  // namespace kaldex::reports
