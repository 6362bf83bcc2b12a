#pragma once
// KALDEXMO, the natural vibration of the project: reads the geometry, the loads of the cases it
// counts as masses and the settings, finds the modes, saves them in B:MODES.DAT with the
// fingerprint of those inputs and shows the table of modes.
#include <optional>
#include <string>

#include "common/program.h"
#include "common/settings/mass_settings.h"

namespace kaldex::modes {

// What the command line asked for; each given value overrides the settings for this run.
struct ModesRequest {
    std::optional<int> count;
    std::optional<std::string> mass;  // "DEAD=1,LIVE=0.25,self"
    std::optional<MassMatrix> matrix;
    std::optional<int> divide;
};

// Exit status of a run whose command line cannot be followed (a wrong --mass, --count above
// the freedoms with mass).
inline constexpr int kExitWrongRequest = 2;

ProgramName modes_program(Environment& env, const ModesRequest& request);

}  // namespace kaldex::modes
