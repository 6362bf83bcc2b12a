#pragma once
// A column designed by its interaction diagram: each combination's (Pu, Mu) at both ends and
// along it, the moments of a slender non-sway column magnified (6.6.4.5) unless second-order
// moments are given, the bars (given, or the least ratio from 1 % to 8 % that holds every
// demand) and the ties.
#include <optional>
#include <string>
#include <vector>

#include "design/aci318/interaction_diagram.h"
#include "design/aci318/slenderness.h"
#include "design/aci318/ties.h"
#include "design/beam_design.h"

namespace kaldex::design {

enum class ColumnPosition { end_j, along, end_k, magnified };
const char* position_name(ColumnPosition p);  // "J", "along", "K", "magnified"

struct ColumnRow {
    ColumnPosition position = ColumnPosition::along;
    double x = 0;  // mm
    std::string combination;
    double pu = 0, mu = 0;          // compression positive; the moment's size
    double phi_pn = 0, phi_mn = 0;  // on the demand's ray
    double utilisation = 0;
    std::string status;
};

struct ColumnDesign {
    ColumnBars bars;
    double ratio = 0;  // ρg
    aci318::Ties ties;
    bool moments_as_given = false;                     // second-order moments: no magnifier
    std::vector<aci318::Magnification> magnification;  // per combination (when magnified)
    aci318::InteractionDiagram diagram;
    std::vector<ColumnRow> rows;
    MemberVerdict verdict;
};

// `as_given`: the moments are second-order moments of a stiffness-reduced analysis (6.7) and
// are taken as they are.
ColumnDesign design_column(const DesignData& data, aci318::CodeUnits code,
                           const RectangularSection& s, const MemberForces& f, bool as_given);

// The section of a column with its bars: `per_face` bars at each face normal to bending, `side`
// bars on each side face between them, evenly spaced.
aci318::ReinforcedSection column_section(const DesignData& data, const RectangularSection& s,
                                         const ColumnBars& bars, double tie_diameter);

}  // namespace kaldex::design
