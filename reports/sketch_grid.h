#pragma once
// The frame sketch as a grid of character cells: member lines, joints and restrained joints
// scaled and centred into a drawing area of 75 columns by 45 lines.
#include <array>
#include <string>
#include <vector>

#include "common/geometry.h"

namespace kaldex::reports {

// What a cell of the sketch holds; later marks overwrite earlier ones.
enum class SketchCell { empty = 0, member = 1, joint = 2, restrained = 3 };

// Grid columns 0..80 and lines 0..55; line 0 is the bottom of the picture.
inline constexpr int kSketchColumns = 81;
inline constexpr int kSketchLines = 56;
// The part that is printed: columns 0..77, lines 46 down to 0.
inline constexpr int kSketchPrintedColumns = 78;
inline constexpr int kSketchTopLine = 46;
// A character cell is taller than it is wide: Y is shrunk by this factor on reading.
inline constexpr float kCellHeightCorrection = 0.600024f;

struct SketchGrid {
    std::array<std::array<SketchCell, kSketchColumns>, kSketchLines> cells{};
    SketchCell at(int column, int line) const { return cells[line][column]; }
};

// Draws the members, joints and restrained joints of the frame. The Y coordinates are taken
// as stored in the geometry; the height correction is applied here.
SketchGrid draw_frame(const Geometry& g);

// The printed lines, top line (46) first, each of 78 characters: "*" member, "+" joint,
// "#" restrained joint, blank otherwise.
std::vector<std::string> sketch_lines(const SketchGrid& grid);

}  // namespace kaldex::reports
