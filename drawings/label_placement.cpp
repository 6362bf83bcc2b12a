/*
 * Estimates the page box of a text and keeps labels apart by testing boxes against those already
 * taken. Each taken box is listed under every grid cell it touches, and a query looks only in the
 * cells its own box touches. Results depend on call order: lines and blocked areas must be
 * registered before labels are placed.
 */
#include "drawings/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kaldex::drawings {

namespace {
constexpr double kCell = 40;
}

Box text_box(Point anchor, const std::string& text, double size, const char* anchor_kind) {
    // Count characters, not bytes: "·" is two bytes of UTF-8.
    std::size_t glyphs = 0;
    for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
    // Four characters at size 10 give 23.2, so "middle" moves the left edge back by 11.6; an
    // anchor kind other than "middle" or "end" counts as start.
    const double w = double(glyphs) * size * 0.58;
    double left = anchor.x;
    if (std::strcmp(anchor_kind, "middle") == 0) left -= w / 2;
    if (std::strcmp(anchor_kind, "end") == 0) left -= w;
    // The anchor is on the baseline; descenders take a fifth of the size below it.
    return {left, anchor.y - size * 0.8, left + w, anchor.y + size * 0.2};
}

template <class F>
void LabelSpace::cells_of(const Box& b, F f) const {
    const long x0 = static_cast<long>(std::floor(b.left / kCell));
    const long x1 = static_cast<long>(std::floor(b.right / kCell));
    const long y0 = static_cast<long>(std::floor(b.top / kCell));
    const long y1 = static_cast<long>(std::floor(b.bottom / kCell));
    for (long y = y0; y <= y1; ++y) {
        // Keys of different cells can coincide when x is negative or reaches 100000; that only
        // adds candidates, since is_free still compares the real boxes.
        for (long x = x0; x <= x1; ++x) f(y * 100000 + x);
    }
}

void LabelSpace::take(const Box& b) {
    boxes_.push_back(b);
    // Cells hold indices because growth of boxes_ may move its elements.
    const std::size_t i = boxes_.size() - 1;
    cells_of(b, [&](long cell) { cells_[cell].push_back(i); });
}

void LabelSpace::block_line(Point a, Point b) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Short pieces keep a slanted line from blocking its whole bounding rectangle: length 100
    // gives 7 pieces. A zero-length line still blocks one small box.
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / 16)));
    for (int i = 0; i < pieces; ++i) {
        const double t0 = double(i) / pieces, t1 = double(i + 1) / pieces;
        const Point p{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
        const Point q{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
        take({std::min(p.x, q.x) - 1.5, std::min(p.y, q.y) - 1.5, std::max(p.x, q.x) + 1.5,
              std::max(p.y, q.y) + 1.5});
    }
}

bool LabelSpace::is_free(const Box& b) const {
    bool free = true;
    cells_of(b, [&](long cell) {
        // cells_of cannot be stopped early, so the remaining cells are skipped here.
        if (!free) return;
        auto it = cells_.find(cell);
        if (it == cells_.end()) return;
        for (std::size_t i : it->second) {
            if (boxes_[i].overlaps(b)) {
                free = false;
                return;
            }
        }
    });
    return free;
}

int LabelSpace::place(const std::vector<Box>& candidates) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (is_free(candidates[i])) {
            // Taken at once, so later labels avoid it; when -1 is returned, nothing has been
            // registered.
            take(candidates[i]);
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace kaldex::drawings
