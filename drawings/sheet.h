#pragma once
// One picture of the frame on an A4 landscape sheet: the frame placed at a round scale, the
// title block (project, date, picture title, notes), the scale bar, and the drawing helpers
// every picture shares (members, joints, supports, released ends, labels).
#include <string>
#include <vector>

#include "common/geometry.h"
#include "drawings/drawing_units.h"
#include "drawings/label_placement.h"
#include "drawings/page_layout.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

struct SheetTitle {
    std::string project, date;
    std::string picture;             // "Bending moments - DEAD LOAD"
    std::vector<std::string> notes;  // scale statements, sign conventions
};

enum class MemberStyle { solid, dashed };

class Sheet {
  public:
    Sheet(const Geometry& g, const DrawingUnits& units, SheetTitle title);

    SvgWriter& svg() { return svg_; }
    const FrameLayout& layout() const { return layout_; }
    LabelSpace& labels() { return labels_; }
    const Geometry& geometry() const { return g_; }
    const DrawingUnits& units() const { return units_; }

    Point joint(int j) const { return layout_.to_page(g_.joint(j)); }
    // Unit vectors along member m (J to K) and to its left (member y axis), on the page.
    Point along(int m) const;
    Point normal(int m) const;
    // Page length of member m.
    double page_length(int m) const;

    void members(MemberStyle style);
    void joint_dots();
    void member_numbers();
    void joint_numbers();
    void supports();
    void releases();

    // A label of a value: placed at the first free candidate (or, when `must`, the first),
    // carrying the value and its kind as data attributes. Returns whether it was drawn.
    bool value_label(const std::vector<Point>& candidates, const std::string& text, double value,
                     const char* kind, bool must, const char* anchor = "middle",
                     const Attributes& extra = {});

    // A label of a value of member m: only candidates that belong to the member are taken
    // (see misplacement); when none is free and the label `must` be shown, the best belonging
    // candidate (or, on a member too short for any, the least misplaced) takes its place
    // regardless. The label carries data-member; `extra` adds data-x and the like.
    bool member_label(int m, const std::vector<Point>& candidates, const std::string& text,
                      double value, const char* kind, bool must, const Attributes& extra = {},
                      const char* anchor = "middle");
    // How far a label's box stands from where a label of member m may stand, in page units (0
    // when it belongs): its projection on the member within the span, clear of each end the
    // member shares with another (past a support or a free end it may reach), and its centre
    // nearer to m than to any member meeting m at its ends.
    double misplacement(int m, const Box& b) const;
    // Whether end J (or K) of member m is a joint that another member shares.
    bool shared_end(int m, bool end_j) const;

    // The length unit of the frame's coordinates (the project's, whatever the values show).
    const char* frame_length_unit() const { return units_.metric() ? "m" : "ft"; }

    // The finished document: title block and scale bar added.
    std::string finish();

  private:
    const Geometry& g_;
    DrawingUnits units_;
    SheetTitle title_;
    FrameLayout layout_;
    LabelSpace labels_;
    SvgWriter svg_;
    std::vector<std::vector<int>> members_at_;  // per joint (index j-1), the members meeting
    std::vector<Box> label_boxes(const std::vector<Point>& candidates, const std::string& text,
                                 const char* anchor) const;
    void title_block();
    void scale_bar();
    // A member or joint number at P, written only where it overlaps no label placed so far
    // (a crowded number is better left out than drawn over another); returns whether it was.
    bool number_if_free(Point p, const std::string& number, const char* anchor,
                        const Attributes& attributes);
};

inline constexpr double kLabelSize = 9;  // 2.25 mm text

}  // namespace kaldex::drawings
