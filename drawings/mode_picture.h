#pragma once
// The picture of one natural mode, mode-N.svg: the mode's shape over the dashed frame, curved
// within each member as the member bends between the joints (and the joints inside it, where
// the run divided it), at a size of a tenth of the frame for the largest translation; the
// period and frequency in the title. Drawn from the mode as B:MODES.DAT stores it.
#include <nlohmann/json.hpp>
#include <string>

#include "common/geometry.h"
#include "drawings/drawing_units.h"

namespace kaldex::drawings {

// "mode-1.svg".
std::string mode_file_name(int mode);

// `mode` is one entry of the stored document's "modes".
std::string mode_picture(const Geometry& g, const DrawingUnits& u, const nlohmann::json& mode);

}  // namespace kaldex::drawings
