/*
 * Runs the natural modes of a project from its files to the stored result and the printed table.
 * The settings give the sources of mass, the form of the mass matrix and the division of members,
 * and the request overrides them for this run. Sources decide which loads are read, loads become
 * joint masses, and masses and frame together make the model that is solved. A refused request or
 * a failed solution sets the exit status and returns before anything is saved or printed.
 */
#include "modes/modes_program.h"

#include <iostream>

#include "common/errors.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/project_settings.h"
#include "common/result_file.h"
#include "mechanics/frame_model.h"
#include "mechanics/vibration.h"
#include "modes/frame_masses.h"
#include "modes/mass_sources.h"
#include "modes/modal_analysis.h"
#include "modes/modes_document.h"
#include "modes/modes_table.h"
#include "modes/vibration_model.h"

namespace kaldex::modes {

namespace {

CaseLoads counted_loads(const Config& cfg, const Geometry& g, const MassSources& sources) {
    CaseLoads loads;
    for (int c = 1; c <= kCases; ++c) {
        // A case that doesn't count is never read, so its file can't stop the run. Its entry stays
        // empty, which the sum of masses takes as no loads.
        if (c == kTemperatureCase || sources.load_factors[static_cast<std::size_t>(c)] == 0)
            continue;
        loads[static_cast<std::size_t>(c)] =
            read_load_file(load_file(cfg, c), false, g.nj(), g.nm());
    }
    return loads;
}

}  // namespace

ProgramName modes_program(Environment& env, const ModesRequest& request) {
    const Config& cfg = env.config;
    // The inputs as read: a change after this makes the stored result stale.
    const InputFingerprint inputs = input_fingerprint(analysis_inputs(cfg));
    const Geometry g = read_geometry(geometry_file(cfg));
    const ProjectSettings settings = read_project_settings(cfg, g.nm());
    const MassSettings mass = mass_settings(settings.masses, settings_file(cfg).display);

    RunDescription run;
    run.metric = cfg.metric();
    // The request wins over the settings, option by option: --divide alone leaves the matrix as
    // the settings have it.
    run.matrix = request.matrix.value_or(mass.matrix);
    run.divide = request.divide.value_or(mass.divide);
    try {
        // Only the option's own errors are caught here, as a wrong request. The DataError for a
        // joint mass that names no joint comes from the masses below, outside this try, and goes
        // on to the caller.
        run.sources = mass_sources(mass, request.mass);
    } catch (const MassOptionError& e) {
        std::cerr << "KALDEXMO: " << shown_line(e.what()) << "\n";
        env.exit_status = kExitWrongRequest;
        return programs::kNone;
    }

    const FrameMasses masses =
        frame_masses(g, run.metric, run.sources, mass.joint_masses,
                     counted_loads(cfg, g, run.sources), settings_file(cfg).display);
    const mechanics::FrameModel frame =
        mechanics::frame_model(g, static_cast<double>(g.e) * cfg.units_factor());
    const VibrationModel model =
        vibration_model(frame, masses,
                        run.matrix == MassMatrix::consistent ? mechanics::MemberMass::consistent
                                                             : mechanics::MemberMass::lumped,
                        run.divide);

    ModalResult result;
    try {
        result = modal_analysis(model, request.count);
    } catch (const TooManyModes& e) {
        // Too many modes asked for is a wrong request, while a frame that can't be solved is
        // reported as a fault, with its own exit status.
        std::cerr << "KALDEXMO: " << shown_line(e.what()) << "\n";
        env.exit_status = kExitWrongRequest;
        return programs::kNone;
    } catch (const mechanics::VibrationFault& e) {
        std::cerr << "KALDEXMO: no natural modes: " << shown_line(e.what()) << "\n";
        env.exit_status = kExitFault;
        return programs::kNone;
    }
    // The fingerprint saved is the one taken before the files were read, not a new one: an input
    // edited during the run must not pass for the one that was solved. Saving comes first, so the
    // table is not printed if it throws.
    save_result(cfg, modes_file(cfg), modes_document(run, masses, model, result), inputs);
    std::cout << modes_table(run, result) << std::flush;
    return programs::kNone;
}

}  // namespace kaldex::modes
