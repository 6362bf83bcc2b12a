#pragma once
// The data of a design in the rules' units: the project's settings of the design, with what
// they leave out taken from the envelope design's data of ENVELOPE.INF (f'c, fy, the cover to
// the steel centroid) or from the usual values.
#include <optional>
#include <string>
#include <vector>

#include "common/envelope_files.h"
#include "common/settings/design_settings.h"
#include "design/aci318/bars.h"
#include "design/design_units.h"

namespace kaldex::design {

struct DesignData {
    double fc = 28, fy = 420, fyt = 420, lambda = 1;  // MPa
    double clear_cover = 40;                          // mm, to the stirrups or ties
    double aggregate = 19;                            // mm
    aci318::Bar bar, stirrup;                         // named in the output's system
    std::optional<ColumnBars> column_bars;
    FrameSway frame = FrameSway::by_stability_index;
    std::array<bool, kCases> sustained{};
    double long_term_factor = 2;
    std::vector<DeflectionCheck> deflections;
};

// `envelope` as read_envelope_data gives it (zeros when ENVELOPE.INF is missing), in the
// project's units (kg/cm² and cm, or psi and in).
DesignData design_data(const DesignSettings& s, const EnvelopeData& envelope,
                       const DesignUnits& units);

}  // namespace kaldex::design
