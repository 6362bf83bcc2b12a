#pragma once
// The design's document in the units a drawing or report was asked for. KALDEXAC keeps its
// document in SI or US customary (the code's formulas are written in one or the other); a
// picture or report asked for the other system shows the design in it too, so that one page
// never gives the frame's moments in kip·ft and the design's in kN·m. Asked for the project's
// units, the design keeps its own: the code's rules have no kgf.
#include <nlohmann/json.hpp>

#include "common/units.h"

namespace kaldex::drawings {

// The document with every value and its labels in `choice`; as it is for UnitChoice::project,
// a document already in that system, or a null one.
nlohmann::json design_in_units(const nlohmann::json& design, UnitSystem project, UnitChoice choice);

}  // namespace kaldex::drawings
