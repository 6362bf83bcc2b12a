#include <algorithm>
#include <vector>

#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/band_solution.h"
#include "analysis/band_store.h"
#include "analysis/band_window.h"
#include "analysis/displacement_file.h"
#include "analysis/equation_table.h"
#include "analysis/staged_results.h"
#include "analysis/stored_values.h"
#include "common/errors.h"
#include "common/file_limits.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/project_files.h"

namespace kaldex::analysis {

ProgramName displacements_program(Environment& env) {
    Screen s(env.console, env.config);
    analysis_banner(s, 9, "*** CALCULATION OF DISPLACEMENTS OF PLANE FRAMED STRUCTURES ***", 12,
                    true);
    s.newline();
    project_heading(s);
    empty_project_frame(s);

    const ProjectFile geometry = geometry_file(env.config);
    const Geometry g = read_geometry(geometry, GeometryExtent::header);
    project_line_over_frame(s, g.name);
    s.newline();
    const long nf = g.nf();
    if (nf < 1 || g.nb > kWidestBand) {
        throw DataError(geometry.display + ": the frame has no stiffness matrix (" +
                        (nf < 1 ? "no free degree of freedom"
                                : "half-bandwidth above " + std::to_string(kWidestBand)) +
                        ")");
    }

    // The equation numbers are not needed (every vector here is in equation order), but the
    // table must be there: without it the matrix has not been generated.
    read_equation_table(equation_table_file(env.config), g.nj());
    const ProjectFile band_file = band_factor_file(env.config);
    BandFile factor(band_file, g.nb, BandFile::Access::read);
    if (factor.records() < nf) {
        throw DataError(band_file.display + ": holds " + std::to_string(factor.records()) +
                        " rows, the frame needs " + std::to_string(nf));
    }
    check_exact_length(band_file, static_cast<std::uintmax_t>(nf) * 4 * static_cast<unsigned>(g.nb),
                       std::to_string(nf) + " rows of " + std::to_string(g.nb) + " values");
    BandWindow band(nf, g.nb);
    band.load(factor, 1);
    s.newline();
    s.cursor_on();

    // The load vectors of all cases first, so that the factor is streamed once for all of
    // them; each case's displacements are the same as when it is solved alone. They come from
    // the fixed-end actions that KALDEX06 staged for this run.
    StagingRecord run = StagingRecord::under_way(env.config, analysis_flags(env.file));
    enum class Outcome { skipped, thermal_coefficient_zero, doesnt_exist, solved };
    Outcome outcome[kCases + 1] = {};
    std::vector<std::vector<float>> x(kCases + 1);
    std::vector<std::span<float>> to_solve;
    for (int c = 1; c <= kCases; ++c) {
        if (run.at(c) == StagedCase::untouched) continue;
        if (temperature_case_left_out(c, g.alpha)) {
            outcome[c] = Outcome::thermal_coefficient_zero;
            continue;
        }
        if (run.at(c) == StagedCase::no_results) {
            outcome[c] = Outcome::doesnt_exist;
            continue;
        }
        // Only the load vector at the head of the fixed-end actions is needed here.
        const ProjectFile empo = staged_fixed_end_file(env.config, c);
        const auto load = first_values_of(run.staged_contents(empo), empo.display, 3 * g.nj());
        if (!load)
            throw DataError(empo.display + ": empty; start the analysis again from the menu");
        outcome[c] = Outcome::solved;
        // Restrained components stay zero: they follow the free ones in equation order.
        x[c].assign(static_cast<std::size_t>(3 * g.nj()), 0.0f);
        std::copy_n(load->begin(), nf, x[c].begin());
        to_solve.emplace_back(x[c].data(), static_cast<std::size_t>(nf));
    }
    if (!to_solve.empty()) solve_band(band, &factor, to_solve);
    // The loads were storable (KALDEX06 saw to it): displacements beyond what can be stored
    // come from a frame too soft for them.
    for (int c = 1; c <= kCases; ++c) {
        if (outcome[c] == Outcome::solved && first_unstorable(x[c]) != x[c].size()) {
            throw DataError(geometry.display + ": the stiffness of the frame (E = " + shown(g.e) +
                            ") gives " + kCaseCodes[c] + " displacements that cannot be stored");
        }
    }

    // The cases' staged displacements take their new contents together when the last case is
    // written; the previous results stay in place until KALDEX08.
    FileSet staged(env.config);
    for (int c = 1; c <= kCases; ++c) {
        if (outcome[c] == Outcome::skipped) continue;
        case_heading(s, c);
        if (outcome[c] == Outcome::thermal_coefficient_zero) {
            case_message(s, kThermalCoefficientZero);
        } else if (outcome[c] == Outcome::doesnt_exist) {
            case_message(s, kDoesntExist);
        } else {
            const std::string text = displacement_text(x[c]);
            staged.replace(staged_displacement_file(env.config, c), text);
            run.stage(staged_displacement_file(env.config, c), text);
            s.newline();
        }
    }
    staged.replace(staging_record_file(env.config), run.text());
    staged.commit();
    return programs::kEndActions;
}

}  // namespace kaldex::analysis
