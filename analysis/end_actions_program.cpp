#include <optional>
#include <vector>

#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/displacement_file.h"
#include "analysis/end_actions.h"
#include "analysis/staged_results.h"
#include "analysis/stored_values.h"
#include "common/analysis_run.h"
#include "common/errors.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"

namespace kaldex::analysis {

namespace {

// The fixed-end actions and displacements were storable: end-actions or reactions beyond what
// can be stored come from the case's loads.
void check_storable(const ResultsFile& r, const Geometry& g, const ProjectFile& loads,
                    bool temperature) {
    if (all_storable(r.joints) && all_storable(r.members) && all_storable(r.reactions)) return;
    const auto lf = read_load_file(loads, temperature, g.nj(), g.nm());
    throw unstorable_results(loads, lf ? largest_load(lf->joints, lf->records) : 0);
}

}  // namespace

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

    // The last step of the run: every flagged case's new results take the place of the
    // previous ones together, with the record of what the run did, and the staged files go,
    // so a stopped run leaves the previous results and its own staged files for the next run
    // to replace.
    const StagingRecord run = StagingRecord::under_way(env.config, analysis_flags(env.file));
    FileSet results(env.config);
    AnalysisRun record{};
    for (int c = 1; c <= kCases; ++c) {
        if (run.at(c) == StagedCase::untouched) continue;
        const ProjectFile empo = empo_file(env.config, c), solution = solu_file(env.config, c);
        const bool worked = run.at(c) == StagedCase::results;
        RunOutcome& outcome = record[static_cast<std::size_t>(c)];
        outcome = RunOutcome::no_results;
        if (!open_case(s, c, g.alpha)) {
            results.empty(empo);
            results.empty(solution);
            continue;
        }
        if (!worked) {
            case_message(s, kDoesntExist);
            results.empty(empo);
            results.empty(solution);
            continue;
        }
        const ProjectFile staged_x = staged_displacement_file(env.config, c);
        const ProjectFile staged_fe = staged_fixed_end_file(env.config, c);
        // Each staged file read once: checked, read as numbers and, for the fixed-end actions,
        // put in place as the case's EMPO.DAT.
        std::string x_text = run.staged_contents(staged_x);
        std::string fe_text = run.staged_contents(staged_fe);
        const auto x = first_values_of(std::move(x_text), staged_x.display, 3 * g.nj());
        if (!x)
            throw DataError(staged_x.display + ": empty; start the analysis again from the menu");
        const bool temperature = c == kTemperatureCase;
        const LoadFileReader loads(load_file(env.config, c), temperature, g.nj(), g.nm());
        const auto fe = fixed_end_from_text(fe_text, staged_fe.display, g.nj(), g.nm());
        if (!fe)
            throw DataError(staged_fe.display + ": empty; start the analysis again from the menu");
        s.newline();
        s.cursor_up(1);
        CaseMemberProgress progress(s, c, g.nm());
        const ResultsFile r =
            case_results(g, e, *x, loads.joints(), fe->fixed_end, [&](int m) { progress.show(m); });
        check_storable(r, g, load_file(env.config, c), temperature);
        results.replace(empo, fe_text);
        results.replace(solution, results_file_bytes(r, solution));
        outcome = RunOutcome::results;
        s.newline();
    }
    results.replace(analysis_run_file(env.config), analysis_run_text(record));
    remove_staged_files(results, env.config);
    results.commit();
    return programs::kMenu;
}

}  // namespace kaldex::analysis
