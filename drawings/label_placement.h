#pragma once
// Labels that never lie on top of one another or on the frame's lines: each label is given a
// few candidate places and takes the first free one; a label with no free place is skipped,
// except the few that must be shown (the largest value of a picture), which take their first
// place regardless. Taken space is kept in a grid of cells, so that the limit frame's
// thousands of labels are placed in linear time.
#include <string>
#include <unordered_map>
#include <vector>

#include "drawings/page_layout.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

// How much page a text takes (sans-serif, average glyph width a little over half the size).
Box text_box(Point anchor, const std::string& text, double size, const char* anchor_kind);

class LabelSpace {
  public:
    // Space already taken (the title block, a legend, the frame's lines).
    void block(const Box& b) { take(b); }
    // A line on the page: labels keep clear of it.
    void block_line(Point a, Point b);
    // The index of the first candidate box that is free (and is then taken), or -1.
    int place(const std::vector<Box>& candidates);
    // Takes the candidate whatever lies there.
    void force(const Box& b) { take(b); }
    bool is_free(const Box& b) const;

  private:
    void take(const Box& b);
    template <class F>
    void cells_of(const Box& b, F f) const;
    std::vector<Box> boxes_;
    std::unordered_map<long, std::vector<std::size_t>> cells_;
};

}  // namespace kaldex::drawings
