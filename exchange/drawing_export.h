#pragma once
// The project as a DXF drawing: the frame, and for every analysed case its deflected shape and
// its moment diagram on layers of their own (DEFLECTED-DEAD, MOMENT-DEAD, ...), from the
// member-station layer.
#include <filesystem>
#include <vector>

#include "common/config.h"
#include "common/project_results.h"
#include "dxf_writer.h"

namespace kaldex {

// Deflections drawn at a scale that makes the largest one a twentieth of the frame's size;
// moments on the tension side of each member, the largest as long as a twentieth of the frame.
// Cases whose values are all zero get no layer.
std::vector<ResultLayer> result_layers(const ProjectResults& p);

// Writes FRAME.DXF into `folder` (made when missing; an earlier drawing replaced in one step).
// Returns the file written. A damaged project file is a DataError naming it.
std::filesystem::path write_project_drawing(const Config& cfg, const std::filesystem::path& folder);

inline constexpr const char* kDrawingName = "FRAME.DXF";

}  // namespace kaldex
