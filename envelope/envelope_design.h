#pragma once
// KALDEXEN: envelopes of the valid load combinations for every beam, the design of its
// rectangular section, one printed block per member, and the hand-over to EMENU.
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/program.h"
#include "envelope/envelope_report.h"

namespace kaldex::envelope {

// What the design of one member needs besides its envelope.
struct DesignSetup {
    bool design_mode = false;  // mode letter other than "E"
    DesignMaterial material;   // kg/cm², cm
    UnitFactors units;
};

// The block of member m (1..NM) from its envelope: section, design and markers as the design
// data and the section allow. `sections_cm` are the rectangular types converted to cm.
MemberBlock member_block(const Geometry& g, int m,
                         const std::vector<RectangularSection>& sections_cm, const Envelope& e,
                         bool any_combination, const DesignSetup& setup);

ProgramName envelope_design(Environment& env);

}  // namespace kaldex::envelope
