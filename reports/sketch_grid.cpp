/*
 * Turns joint coordinates into a character-cell picture, and that picture into printable text.
 * draw_frame shrinks Y on a copy of the joints and has place_joints turn them into whole cells. A
 * Canvas then writes members, joints and restraints into the grid in that order, so a joint symbol
 * covers the member ends beneath it and a restraint symbol covers the joint. sketch_lines needs
 * only the finished grid.
 */
#include "sketch_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kaldex::reports {

namespace {

// Nearest whole number, halves away from zero.
int nearest(float v) {
    return static_cast<int>(std::lround(v));
}

struct Box {
    float xmin, xmax, ymin, ymax;
};

// The box is started from the first point, not from fixed limits, so that frames with
// coordinates of any size are framed correctly.
Box bounding_box(const std::vector<Joint>& points) {
    // Needs at least one point; draw_frame returns a blank grid before a frame without joints gets
    // here.
    Box b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Joint& p : points) {
        b.xmin = std::min(b.xmin, p.x);
        b.xmax = std::max(b.xmax, p.x);
        b.ymin = std::min(b.ymin, p.y);
        b.ymax = std::max(b.ymax, p.y);
    }
    return b;
}

class Canvas {
  public:
    explicit Canvas(SketchGrid& grid) : grid_(grid) {}
    // Cells outside the grid cannot occur for a placed frame; they are dropped, never written.
    void mark(int column, int line, SketchCell c) {
        if (column < 0 || column >= kSketchColumns || line < 0 || line >= kSketchLines) return;
        grid_.cells[line][column] = c;
    }

    void member_line(int x1, int y1, int x2, int y2) {
        if (x1 == x2) {
            if (y1 > y2) std::swap(y1, y2);
            // The cell at the lower end is left out; the joint marked there later fills it. A
            // member whose two ends share one cell draws nothing.
            for (int y = y1 + 1; y <= y2; ++y) mark(x1, y, SketchCell::member);
        } else if (y1 == y2) {
            if (x1 > x2) std::swap(x1, x2);
            for (int x = x1 + 1; x <= x2; ++x) mark(x, y1, SketchCell::member);
        } else {
            // One cell per column: steep members come out as dotted lines.
            float slope = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                mark(x, nearest(static_cast<float>(x - x1) * slope + static_cast<float>(y1)),
                     SketchCell::member);
            }
        }
    }

  private:
    SketchGrid& grid_;
};

struct Cell {
    int column = 0, line = 0;
};

// Moves the frame to the origin, scales it into 75 x 45 cells and centres it.
std::vector<Cell> place_joints(std::vector<Joint> points) {
    Box b = bounding_box(points);
    for (Joint& p : points) {
        p.x -= b.xmin;
        p.y -= b.ymin;
    }
    b = bounding_box(points);
    float width = b.xmax, height = b.ymax;
    // A purely vertical or horizontal frame has one extent of zero; the floor avoids dividing by
    // it and leaves the other extent to set the scale.
    if (std::fabs(width) < 0.1f) width = 0.1f;
    if (std::fabs(height) < 0.1f) height = 0.1f;
    // The smaller ratio keeps both directions inside the area. For 8 wide by 3.6 high, 75/8 =
    // 9.375 beats 45/3.6 = 12.5; the picture is 75 by 34 cells, so ox is 0 and oy is 5.5 rounded
    // to 6.
    const float scale = std::min(75.0f / width, 45.0f / height);
    const int ox = nearest(static_cast<float>(75 - nearest(width * scale)) * 0.5f);
    const int oy = nearest(static_cast<float>(45 - nearest(height * scale)) * 0.5f);
    std::vector<Cell> cells;
    cells.reserve(points.size());
    for (const Joint& p : points) {
        cells.push_back({nearest(p.x * scale) + ox, nearest(p.y * scale) + oy});
    }
    return cells;
}

}  // namespace

SketchGrid draw_frame(const Geometry& g) {
    SketchGrid grid;
    if (g.joints.empty()) return grid;
    std::vector<Joint> corrected = g.joints;
    for (Joint& p : corrected) p.y *= kCellHeightCorrection;
    const std::vector<Cell> at = place_joints(std::move(corrected));
    const int nj = static_cast<int>(at.size());
    // Joint numbers count from 1 while the cells count from 0. Members and restraints that name a
    // number outside 1..nj are skipped.
    auto known = [nj](int j) { return j >= 1 && j <= nj; };

    Canvas canvas(grid);
    for (const Member& m : g.members) {
        if (!known(m.jj) || !known(m.jk)) continue;
        const Cell& a = at[m.jj - 1];
        const Cell& b = at[m.jk - 1];
        canvas.member_line(a.column, a.line, b.column, b.line);
    }
    for (const Cell& c : at) canvas.mark(c.column, c.line, SketchCell::joint);
    for (const Restraint& r : g.restraints) {
        if (!known(r.joint)) continue;
        const Cell& c = at[r.joint - 1];
        canvas.mark(c.column, c.line, SketchCell::restrained);
    }
    return grid;
}

std::vector<std::string> sketch_lines(const SketchGrid& grid) {
    // Indexed by the numeric value of SketchCell, so the order must follow the enum.
    static constexpr char kSymbol[] = {' ', '*', '+', '#'};
    std::vector<std::string> lines;
    for (int line = kSketchTopLine; line >= 0; --line) {
        std::string text(kSketchPrintedColumns, ' ');
        for (int column = 0; column < kSketchPrintedColumns; ++column) {
            text[column] = kSymbol[static_cast<int>(grid.at(column, line))];
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

}  // namespace kaldex::reports
