#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/equation_table.h"
#include "analysis/load_vector.h"
#include "analysis/staged_results.h"
#include "analysis/stored_values.h"
#include "common/config.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"

namespace kaldex::analysis {

namespace {

// Every value of the case's fixed-end file must be storable: the end-actions and reactions are
// made of them. A load the results cannot hold is the load file's fault.
void check_storable(const FixedEndFile& out, const LoadFile& lf, const ProjectFile& loads) {
    const bool ok =
        first_unstorable(out.load_vector) == out.load_vector.size() && all_storable(out.fixed_end);
    if (!ok) throw unstorable_results(loads, largest_load(lf.joints, lf.records));
}

}  // namespace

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

    // The run of the chain begins here: its inputs are recorded as they are now, and the new
    // fixed-end actions are staged beside the previous results, which KALDEX08 replaces.
    const AnalysisFlags flagged = analysis_flags(env.file);
    StagingRecord run(env.config, flagged);
    FileSet staged(env.config);
    for (int c = 1; c <= kCases; ++c) {
        if (!flagged[static_cast<std::size_t>(c)]) continue;
        if (!open_case(s, c, g.alpha, true)) continue;
        const bool temperature = c == kTemperatureCase;
        // A case not entered has both load files empty or missing; one without the other is damage.
        const ProjectFile points = point_file(env.config, c);
        const ProjectFile loads = load_file(env.config, c);
        if (!loads_entered(loads, points)) {
            case_message(s, kDoesntExist);
            continue;
        }
        const long loaded_members = static_cast<long>(read_point_file(points, g.nm())->size());
        const LoadFile lf = *read_load_file(loads, temperature, g.nj(), g.nm());
        s.newline();
        s.cursor_up(1);

        CaseMemberProgress progress(s, c, loaded_members);
        const CaseActions acts = case_actions(g, e, lf.joints, lf.records, temperature,
                                              [&](int n) { progress.show(n); });
        FixedEndFile out{in_equation_order(acts.load, equation), acts.fixed_end};
        check_storable(out, lf, loads);
        const std::string text = fixed_end_text(out);
        staged.replace(staged_fixed_end_file(env.config, c), text);
        run.stage(staged_fixed_end_file(env.config, c), text);
        run.set(c, StagedCase::results);
        s.newline();
    }
    remove_staged_files(staged, env.config, &run);
    staged.replace(staging_record_file(env.config), run.text());
    staged.commit();
    return programs::kDisplacements;
}

}  // namespace kaldex::analysis
