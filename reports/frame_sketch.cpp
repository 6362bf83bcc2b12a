#include "frame_sketch.h"

#include <string_view>

#include "common/files.h"
#include "common/geometry.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "geometry_report_box.h"
#include "sketch_grid.h"

namespace kaldex::reports {

namespace {

// Sends every piece of the heading to the screen and the printer alike.
struct BothDevices {
    Screen& screen;
    Printer& printer;
    void at(int column, std::string_view s) {
        screen.at(column, s);
        printer.at(column, s);
    }
    void newline() {
        screen.newline();
        printer.newline();
    }
};

}  // namespace

ProgramName frame_sketch(Environment& env, AfterSketch after) {
    // Everything is read and drawn before the first character goes out, so a damaged file
    // leaves no half-printed sketch.
    const Geometry g = read_geometry(geometry_file(env.config), GeometryExtent::joints);
    const std::vector<std::string> picture = sketch_lines(draw_frame(g));

    Screen screen(env.console, env.config);
    screen.newline();
    BothDevices both{screen, env.printer};
    heading_box(both);
    both.newline();
    both.at(10, g.name);
    both.newline();
    both.at(10, g.date);
    both.newline();
    both.newline();
    for (const std::string& line : picture) {
        screen.line(line);
        env.printer.line(line);
    }
    if (after == AfterSketch::wait_for_key) {
        screen.text("Press any key to return");
        screen.read_key();
    }
    return programs::kMenu;
}

}  // namespace kaldex::reports
