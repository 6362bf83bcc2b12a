#pragma once
// The design of a whole project, in the rules' units: each member designed by its kind, the
// beams' deflection checks, and how the frame was judged sway or non-sway.
#include <optional>
#include <string>
#include <vector>

#include "common/member_kinds.h"
#include "design/beam_design.h"
#include "design/column_design.h"
#include "design/deflection_checks.h"

namespace kaldex::design {

struct MemberDesign {
    int member = 0;
    MemberKind kind = MemberKind::beam;
    std::optional<RectangularSection> section;  // none: not a rectangular section
    std::optional<BeamDesign> beam;
    std::optional<ColumnDesign> column;
    std::vector<DeflectionRow> deflections;
    MemberVerdict verdict;  // of every check together
};

struct ProjectDesign {
    UnitSystem project = UnitSystem::metric;
    UnitChoice output = UnitChoice::si;  // si or us: the units of the formulas and the outputs
    DesignData data;
    bool sway = false;
    std::string
        sway_decided_by;  // "settings", "stability index Q = 0.031", "no second-order results"
    bool second_order_moments = false;
    std::vector<MemberDesign> members;
};

}  // namespace kaldex::design
