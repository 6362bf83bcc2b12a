#pragma once
// Reads the lines, polylines, points and circles of a DXF drawing (ASCII DXF, through dxflib).
#include <filesystem>

#include "drawing.h"

namespace kaldex {

// Throws DataError naming the file for a missing, binary or truncated drawing.
Drawing read_dxf(const std::filesystem::path& file);

}  // namespace kaldex
