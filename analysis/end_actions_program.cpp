#include <optional>
#include <vector>

#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/displacement_file.h"
#include "analysis/end_actions.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"

namespace kaldex::analysis {

ProgramName end_actions_program(Environment& env) {
    Screen s(env.console, env.config);
    analysis_banner(s, 7, "*** CALCULATION OF MEMBER END-ACTIONS - PLANE FRAMED STRUCTURES ***",
                    12);
    s.newline();
    project_heading(s);
    empty_project_frame(s);
    const Geometry g = read_geometry(geometry_file(env.config), GeometryExtent::members);
    project_line_over_frame(s, g.name);
    s.newline();
    s.line("Transferring from DISK to RAM");
    const float e = g.e * env.config.units_factor();
    s.cursor_off();

    // The final forms take the place of the text forms together, so a stopped run leaves every
    // case's text form for the next run.
    FileSet results(env.config);
    for (int c = 1; c <= kCases; ++c) {
        if (!env.file.case_flag(record::kAnalysisCase1 + c - 1)) continue;
        if (!open_case(s, c, g.alpha)) continue;
        const bool temperature = c == kTemperatureCase;
        const ProjectFile solution = solu_file(env.config, c);
        const auto x = read_displacement_text(solution, g.nj());
        // The joint loads and fixed-end actions exist for every solved case; should one have
        // gone since, the case is skipped and its displacements are kept.
        std::optional<LoadFileReader> loads;
        std::optional<FixedEndFile> empo;
        if (x) {
            loads.emplace(load_file(env.config, c), temperature, g.nj(), g.nm());
            empo = read_fixed_end_file(empo_file(env.config, c), g.nj(), g.nm());
        }
        if (!x || loads->empty() || !empo) {
            case_message(s, kDoesntExist);
            continue;
        }
        s.newline();
        s.cursor_up(1);
        const ResultsFile r = case_results(g, e, *x, loads->joints(), empo->fixed_end,
                                           [&](int m) { case_member_progress(s, c, m, g.nm()); });
        results.replace(solution, results_file_bytes(r, solution));
        s.newline();
    }
    results.commit();
    return programs::kMenu;
}

}  // namespace kaldex::analysis
