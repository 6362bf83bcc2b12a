#pragma once
// Reads the lines, polylines, points and circles of a DXF drawing (ASCII DXF, through dxflib).
#include <filesystem>
#include <string>
#include <string_view>

#include "drawing.h"

namespace kaldex {

// Which lines and points a drawing keeps: those on layers that may be the frame's (the importer's
// view: the others are only counted, so that a drawing full of them takes no more memory), or
// those of every layer.
enum class DrawingLayers { frame, all };

// Throws DataError naming the file for a missing, too large, binary, truncated or malformed
// drawing.
Drawing read_dxf(const std::filesystem::path& file, DrawingLayers kept = DrawingLayers::frame);

// The same for the bytes of a drawing, named `name` in the faults. The bytes are checked whole
// before the library sees them, so that no drawing can keep it reading for ever or make it
// allocate for a count the file does not hold.
Drawing read_dxf_text(std::string_view text, const std::string& name,
                      DrawingLayers kept = DrawingLayers::frame);

}  // namespace kaldex
