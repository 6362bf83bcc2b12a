#pragma once
// One member block of the envelope and design report as data: the member's envelope at the nine
// stations and, in design mode, the steel and the stirrups of its rectangular section. What the
// printed report shows, for any output that shows the same design.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/envelope_files.h"
#include "common/geometry.h"
#include "common/results.h"
#include "envelope/combinations.h"
#include "envelope/member_forces.h"
#include "envelope/section_design.h"
#include "envelope/stirrups.h"
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

struct StationDesign {
    StationSteel steel;
    StirrupTexts stirrups;
};

// Everything one member block shows, in metric units (the report converts back).
struct MemberBlock {
    int member = 0, joint_j = 0, joint_k = 0;
    bool rectangular = false;
    float b = 0, h = 0;           // cm
    float length = 0;             // m
    bool no_combination = false;  // the factor table has no usable combination
    Envelope envelope;
    // Design: absent for envelope-only blocks; a fault replaces the design rows by a marker.
    std::optional<std::array<StationDesign, kDesignStations>> design;
    std::optional<std::string> design_fault;
};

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

// EQUIV.DAT: per member one record of five slots of ten station loads.
inline constexpr int kEquivValues = 50;
// EQUIV.DAT slot of a case (1..5); the temperature case has none (0).
int equiv_slot(int case_index);

// The setup of a run from the design data of ENVELOPE.INF, the case flags and the units.
DesignSetup design_setup(const EnvelopeData& data, const CaseFlags& flags, const UnitFactors& f);
// The rectangular section types in cm.
std::vector<RectangularSection> sections_in_cm(const Geometry& g, const UnitFactors& f);

// The results of the cases the usable combinations use (index c for case c+1; nullptr for a
// case no combination uses, which counts as zero).
using UsedResults = std::array<const ResultsFile*, kCases>;
// The block of beam m as the report prints it: each used case's forces from its end actions
// and the member's EQUIV.DAT record `equiv` (kEquivValues values), their envelope over the
// usable combinations, and its design.
MemberBlock designed_member(const Geometry& g, int m,
                            const std::vector<RectangularSection>& sections_cm,
                            const UsedResults& results, const float* equiv,
                            const std::vector<Combination>& usable, const DesignSetup& setup);

}  // namespace kaldex::envelope
