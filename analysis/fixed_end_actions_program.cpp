#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/equation_table.h"
#include "analysis/load_vector.h"
#include "common/config.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"

namespace kaldex::analysis {

ProgramName fixed_end_actions_program(Environment& env) {
    Screen s(env.console, env.config);
    analysis_banner(s, 20, "*** CALCULATION OF FIXED-END ACTIONS ***", 12);
    s.newline();

    const Geometry g = read_geometry(geometry_file(env.config), GeometryExtent::joints);
    project_heading(s);
    s.project_line(g.name);
    const float e = g.e * env.config.units_factor();
    const std::vector<int> equation = read_equation_table(equation_table_file(env.config), g.nj());
    s.newline();
    s.cursor_on();

    // The cases' files take their new contents together when the last case is done.
    FileSet results(env.config);
    for (int c = 1; c <= kCases; ++c) {
        if (!env.file.case_flag(record::kAnalysisCase1 + c - 1)) continue;
        if (!open_case(s, c, g.alpha, true)) continue;
        const bool temperature = c == kTemperatureCase;
        // A case not entered has empty load files; a missing file means the same.
        const ProjectFile points = point_file(env.config, c);
        const ProjectFile loads = load_file(env.config, c);
        if (empty_or_missing(points) || empty_or_missing(loads)) {
            case_message(s, kDoesntExist);
            continue;
        }
        const long loaded_members = static_cast<long>(read_point_file(points, g.nm())->size());
        const LoadFile lf = *read_load_file(loads, temperature, g.nj(), g.nm());
        s.newline();
        s.cursor_up(1);

        const CaseActions acts = case_actions(g, e, lf.joints, lf.records, temperature, [&](int n) {
            case_member_progress(s, c, n, loaded_members);
        });
        FixedEndFile out{in_equation_order(acts.load, equation), acts.fixed_end};
        results.replace(empo_file(env.config, c), fixed_end_text(out));
        s.newline();
    }
    results.commit();
    return programs::kDisplacements;
}

}  // namespace kaldex::analysis
