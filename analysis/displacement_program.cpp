/*
 * Solves the displacements of the flagged load cases one after another, using one factored band
 * matrix and a load vector for each case, then hands over to KALDEX08. The geometry header, the
 * equation table and the row count of the factor are checked before the first case starts. A case
 * that cannot be solved gets a message and the loop goes on, while unusable geometry or a short
 * factor ends the whole run with a DataError.
 */
#include <algorithm>
#include <vector>

#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/band_solution.h"
#include "analysis/band_store.h"
#include "analysis/band_window.h"
#include "analysis/displacement_file.h"
#include "analysis/equation_table.h"
#include "common/errors.h"
#include "common/geometry.h"
#include "common/results.h"

namespace kaldex {

std::string displacements_program(Environment& env) {
    Screen s(env.console, env.config);
    analysis_banner(s, 9, "*** CALCULATION OF DISPLACEMENTS OF PLANE FRAMED STRUCTURES ***", 12,
                    true);
    s.newline();
    project_heading(s);
    empty_project_frame(s);

    const ProjectFile geometry_file = project_file(env.config, "GEOMETRY.DAT");
    const Geometry g = read_geometry(geometry_file, GeometryExtent::header);
    project_line_over_frame(s, g.name);
    s.newline();
    const long nf = g.nf();
    if (nf < 1 || g.nb > kWidestBand) {
        throw DataError(geometry_file.display + ": the frame has no stiffness matrix (" +
                        (nf < 1 ? "no free degree of freedom" : "half-bandwidth above 99") + ")");
    }

    // The equation numbers are not needed (every vector here is in equation order), but the
    // table must be there: without it the matrix has not been generated.
    read_equation_table(project_file(env.config, "VECINDEX.DAT"), g.nj());
    const ProjectFile band_file = project_file(env.config, "BANDFACT.DAT");
    BandFile factor(band_file, g.nb, BandFile::Access::read);
    // Each free equation needs its own row of the factor; extra rows are accepted here.
    if (factor.records() < nf) {
        throw DataError(band_file.display + ": holds " + std::to_string(factor.records()) +
                        " rows, the frame needs " + std::to_string(nf));
    }
    BandWindow band(nf, g.nb);
    band.load(factor, 1);
    s.newline();
    s.cursor_on();

    for (int c = 1; c <= kCases; ++c) {
        // Case 1 reads the flag kAnalysisCase1 itself and case 2 the one after it. An unflagged
        // case is passed over before any of its files is touched.
        if (!env.file.case_flag(record::kAnalysisCase1 + c - 1)) continue;
        case_heading(s, c);
        if (c == kTemperatureCase && g.alpha == 0) {
            case_message(s, kThermalCoefficientZero);
            continue;
        }
        const auto empo = read_fixed_end_file(case_file(env.config, c, "EMPO.DAT"), g.nj(), g.nm());
        if (!empo) {
            case_message(s, kDoesntExist);
            continue;
        }
        // Restrained components stay zero: they follow the free ones in equation order.
        std::vector<float> x(static_cast<std::size_t>(3 * g.nj()), 0.0f);
        // With 4 joints and nf = 7, x has 12 values: the first 7 receive the loads and the last 5
        // are left alone.
        std::copy_n(empo->load_vector.begin(), nf, x.begin());
        // The loads are replaced by the displacements in place, which is why x can be written out
        // straight afterwards.
        solve_band(band, &factor, std::span<float>(x.data(), static_cast<std::size_t>(nf)));
        write_displacement_text(case_file(env.config, c, "SOLU.DAT"), x);
        s.newline();
    }
    return "KALDEX08";
}

}  // namespace kaldex
