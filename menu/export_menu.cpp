#include "menu/export_menu.h"

#include <string>
#include <vector>

#include "menu/menu_screen.h"

namespace kaldex::menu {

namespace {

// The programs that make the files are not chained to, so they are not among the suite's
// hand-over names: KALDEXXP (export), KALDEXXD (DXF drawing), KALDEXDW (drawings, report).
struct Output {
    const char* label;  // the choice
    const char* what;   // the status line's subject
    const char* program;
    std::vector<std::string> arguments;
    const char* where;  // in the project folder, where the program puts it
};

const std::vector<Output>& outputs() {
    static const std::vector<Output> list = {
        {"CSV Tables (export/csv)", "CSV tables", "KALDEXXP", {"--format", "csv"}, "export/csv/"},
        {"JSON Document (export/json)",
         "JSON document",
         "KALDEXXP",
         {"--format", "json"},
         "export/json/"},
        {"DXF Drawing (export/dxf)", "DXF drawing", "KALDEXXD", {}, "export/dxf/FRAME.DXF"},
        {"SVG Drawings (drawings)", "SVG drawings", "KALDEXDW", {}, "drawings/"},
        {"HTML Report (report.html)", "HTML report", "KALDEXDW", {"--report"}, "report.html"},
    };
    return list;
}

void show_screen(Screen& s) {
    banner(s, "*** EXPORT AND DRAWINGS OF PLANE FRAMED STRUCTURES ***");
    project_block(s);
    std::vector<Choice> choices = {{0, "Return to the Main Menu"}};
    int n = 0;
    for (const Output& o : outputs()) choices.push_back({++n, o.label});
    show_choices(s, choices);
}

// The program's own lines (what it left out, where it wrote) stay until a key is pressed.
std::string make(Screen& s, const Programs& programs, const Output& o) {
    s.erase();
    s.console().flush();
    const int status = programs.run_and_wait(o.program, o.arguments);
    wait_for_key(s);
    if (status != 0) {
        return std::string("The ") + o.what + " could not be made (" + o.program + " exit status " +
               std::to_string(status) + ").";
    }
    return std::string(o.what) + " written to " + o.where + " in the project folder.";
}

}  // namespace

void export_menu(Screen& s, const Programs& programs) {
    std::string status;
    for (;;) {
        show_screen(s);
        show_status(s, status);
        status.clear();
        for (;;) {
            const int choice = ask_selection(s, static_cast<int>(outputs().size()));
            if (choice == 0) return;
            const Output& o = outputs()[static_cast<std::size_t>(choice - 1)];
            if (!programs.built(o.program)) {
                refuse(s, not_built(o.program));
                continue;
            }
            status = make(s, programs, o);
            break;
        }
    }
}

}  // namespace kaldex::menu
