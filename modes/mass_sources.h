#pragma once
// Which masses a vibration run counts: the loads of which cases with which factors, and whether
// the members carry their own weight. From the settings of the project, or for one run from
// "--mass DEAD=1,LIVE=0.25[,self]"; when neither sets any source the DEAD loads count with
// factor 1.0, and the output says so.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/load_cases.h"
#include "common/settings/mass_settings.h"

namespace kaldex::modes {

// A --mass text that cannot be read; the text says why.
struct MassOptionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct MassSources {
    std::array<double, kCases + 1> load_factors{};  // by case index 1..6
    double unit_weight = 0;                         // 0: no self-weight
    bool dead_by_default = false;                   // nothing was set: DEAD with 1.0
};

// The sources of the settings, replaced by `option` when one is given. "self" in the option
// counts the settings' unit weight; without one it is a MassOptionError, as is an unknown case,
// the temperature case, a factor that is not a number of 0 or more, or a case named twice.
MassSources mass_sources(const MassSettings& settings, const std::optional<std::string>& option);

// "DEAD 1, LIVE 0.25, self-weight 2400": what the run counted, for the output's heading.
std::string sources_text(const MassSources& sources);

}  // namespace kaldex::modes
