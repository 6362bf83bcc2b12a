/*
 * Draws one picture of the frame on a sheet and finds room for its labels. The constructor fits
 * the frame to the page and blocks the title strip, the scale bar's corner and the member lines in
 * the shared label space, so that later labels can keep clear of them. Drawing calls then append
 * to one SVG writer in the order they are made, and labels and numbers claim room first come,
 * first served. finish adds the scale bar and title block and takes the document out, so it comes
 * last and once.
 */
#include "drawings/sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawings/symbols.h"

namespace kaldex::drawings {

namespace {
// The title block strip at the bottom of the sheet.
Box title_strip() {
    const Box area = drawing_area();
    return {area.left, area.bottom + 4 * kUnitsPerMm, area.right, kPageHeight - 10 * kUnitsPerMm};
}
}  // namespace

// g is kept by reference and must outlive the sheet; the units are copied and the title is moved
// in. Members are initialised in the order the class declares them, so title_ is ready when svg_
// reads it. The title parameter has been moved from by then and must not be used there.
Sheet::Sheet(const Geometry& g, const DrawingUnits& units, SheetTitle title)
    : g_(g),
      units_(units),
      title_(std::move(title)),
      layout_(fit_frame(frame_extents(g), drawing_area(), units.length_mm())),
      svg_(kPageWidth, kPageHeight, 297, 210, title_.picture + " - " + title_.project) {
    labels_.block(title_strip());
    // The scale bar's corner.
    const Box area = drawing_area();
    labels_.block(
        {area.left, area.bottom - 14 * kUnitsPerMm, area.left + 60 * kUnitsPerMm, area.bottom});
    svg_.rect({0, 0}, kPageWidth, kPageHeight, {{"fill", "white"}});
    for (const Member& mb : g_.members) labels_.block_line(joint(mb.jj), joint(mb.jk));
    members_at_.resize(static_cast<std::size_t>(g_.nj()));
    // Joints count from 1 and the table from 0: a member from joint 2 to joint 5 is entered at
    // indexes 1 and 4. An end outside 1..nj is left out.
    for (int m = 1; m <= g_.nm(); ++m) {
        const Member& mb = g_.member(m);
        for (int j : {mb.jj, mb.jk}) {
            if (j >= 1 && j <= g_.nj()) members_at_[static_cast<std::size_t>(j - 1)].push_back(m);
        }
    }
}

bool Sheet::shared_end(int m, bool end_j) const {
    const Member& mb = g_.member(m);
    const int j = end_j ? mb.jj : mb.jk;
    // The member itself is in the list, so a lone end has size 1 and counts as not shared.
    return j >= 1 && j <= g_.nj() && members_at_[static_cast<std::size_t>(j - 1)].size() > 1;
}

namespace {

// Projects p on the line, holds the foot within the segment and measures from there. For a (0,0)
// and b (10,0), p (3,4) gives t 0.3 and distance 4, while p (13,4) is held at t 1 and gives 5. A
// segment of no length is measured from a.
double distance_to_segment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

// Room kept between a label and a joint its member shares: the label must read as this
// member's, not as the one across the joint.
constexpr double kJointClearance = 2 * kUnitsPerMm;

}  // namespace

// Sums the shortfalls of separate tests, each cut off at zero, so a label that belongs gives
// exactly 0 and the others can be ranked by size.
double Sheet::misplacement(int m, const Box& b) const {
    const Member& mb = g_.member(m);
    const Point a = joint(mb.jj), e = joint(mb.jk), t = along(m);
    const double length = page_length(m);
    double lo = 1e300, hi = -1e300;
    // lo and hi bound the box's projection on the member, measured from J; taking the four corners
    // makes this hold on a sloping member too.
    for (const Point& c : {Point{b.left, b.top}, Point{b.right, b.top}, Point{b.left, b.bottom},
                           Point{b.right, b.bottom}}) {
        const double s = (c.x - a.x) * t.x + (c.y - a.y) * t.y;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    double out = 0;
    // Clearance shrinks on a short member, so that its own middle still holds a label.
    const double clear = std::min(kJointClearance, length / 4);
    // With a length of 100 and a clearance of 8, a box reaching from 3 to 95 along the member adds
    // 5 at J and 3 at K. An unshared end adds nothing, however far the label runs past it.
    if (shared_end(m, true)) out += std::max(0.0, clear - lo);
    if (shared_end(m, false)) out += std::max(0.0, hi - (length - clear));
    const Point centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    const double own = distance_to_segment(centre, a, e);
    for (int j : {mb.jj, mb.jk}) {
        if (j < 1 || j > g_.nj()) continue;
        for (int n : members_at_[static_cast<std::size_t>(j - 1)]) {
            if (n == m) continue;
            const Member& ob = g_.member(n);
            // Clearly nearer: a label as far from both reads as either's.
            const double other = distance_to_segment(centre, joint(ob.jj), joint(ob.jk));
            // A label 10 from its own member and 12 from the neighbour, at 4 units to the mm, adds
            // 10 + 4 - 12 = 2.
            out += std::max(0.0, own + kUnitsPerMm - other);
        }
    }
    return out;
}

std::vector<Box> Sheet::label_boxes(const std::vector<Point>& candidates, const std::string& text,
                                    const char* anchor) const {
    std::vector<Box> boxes;
    // A little room round each label keeps neighbours readable.
    for (const Point& p : candidates) {
        // Box i belongs to candidate i; the callers rely on this to turn a chosen box back into a
        // point.
        Box b = text_box(p, text, kLabelSize, anchor);
        boxes.push_back({b.left - 1.5, b.top - 1.5, b.right + 1.5, b.bottom + 1.5});
    }
    return boxes;
}

bool Sheet::member_label(int m, const std::vector<Point>& candidates, const std::string& text,
                         double value, const char* kind, bool must, const Attributes& extra,
                         const char* anchor) {
    const std::vector<Box> boxes = label_boxes(candidates, text, anchor);
    // The text itself must belong; the margin round it only keeps neighbours apart.
    auto off = [&](const Box& b) {
        return misplacement(m, {b.left + 1.5, b.top + 1.5, b.right - 1.5, b.bottom - 1.5});
    };
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < boxes.size() && !chosen; ++i) {
        if (labels_.is_free(boxes[i]) && off(boxes[i]) == 0) chosen = i;
    }
    if (!chosen) {
        if (!must || boxes.empty()) return false;
        // The first place that belongs, taken or not; on a member too short for any, the
        // least misplaced.
        double least = 1e300;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const double o = off(boxes[i]);
            // The strict comparison keeps the earlier of two equal candidates, so callers should
            // list them in order of preference.
            if (o < least) {
                least = o;
                chosen = i;
            }
            if (o == 0) break;
        }
    }
    labels_.force(boxes[*chosen]);
    Attributes a = {{"class", "value"},
                    {"data-kind", kind},
                    {"data-value", data_number(value)},
                    {"data-member", std::to_string(m)},
                    {"text-anchor", anchor}};
    // extra must not name an attribute already listed: the writer puts out each pair as given, and
    // XML forbids the same name twice in an element.
    a.insert(a.end(), extra.begin(), extra.end());
    svg_.text(candidates[*chosen], text, a);
    return true;
}

Point Sheet::along(int m) const {
    const Member& mb = g_.member(m);
    Point a = joint(mb.jj), b = joint(mb.jk);
    double dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    // A member of no length has no direction; the page's x axis stands in and avoids a division by
    // zero.
    if (l == 0) return {1, 0};
    return {dx / l, dy / l};
}

Point Sheet::normal(int m) const {
    // The member's y axis is x turned counter-clockwise on the frame; the page's y points down,
    // so on the page it is (dx, dy) turned to (dy, -dx).
    Point t = along(m);
    // A member running right on the page, (1, 0), gets (0, -1), which points up.
    return {t.y, -t.x};
}

double Sheet::page_length(int m) const {
    const Member& mb = g_.member(m);
    Point a = joint(mb.jj), b = joint(mb.jk);
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

void Sheet::members(MemberStyle style) {
    PathData d;
    for (const Member& mb : g_.members) {
        d.move(joint(mb.jj)).line(joint(mb.jk));
    }
    Attributes a = {{"class", "members"}, {"fill", "none"}, {"stroke-linecap", "round"}};
    if (style == MemberStyle::solid) {
        a.push_back({"stroke", "black"});
        a.push_back({"stroke-width", "2"});
    } else {
        a.push_back({"stroke", "#888888"});
        a.push_back({"stroke-width", "1.2"});
        a.push_back({"stroke-dasharray", "8 5"});
    }
    svg_.path(d, a);
}

void Sheet::joint_dots() {
    svg_.open_group({{"class", "joints"}, {"fill", "black"}});
    for (int j = 1; j <= g_.nj(); ++j) svg_.circle(joint(j), 2.4);
    svg_.close_group();
}

bool Sheet::number_if_free(Point p, const std::string& number, const char* anchor,
                           const Attributes& attributes) {
    const Box box = text_box(p, number, kLabelSize, anchor);
    if (!labels_.is_free(box)) return false;
    labels_.force(box);
    svg_.text(p, number, attributes);
    return true;
}

void Sheet::member_numbers() {
    svg_.open_group({{"class", "member-numbers"},
                     {"font-size", svg_number(kLabelSize)},
                     {"fill", "#1a4d99"},
                     {"text-anchor", "middle"}});
    for (int m = 1; m <= g_.nm(); ++m) {
        const Member& mb = g_.member(m);
        Point a = joint(mb.jj), b = joint(mb.jk), n = normal(m);
        Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        std::string t = std::to_string(m);
        // Tries the side of the member's y axis first, then the other. The text's y is its
        // baseline, so 0.35 of the label size, 3.15, is added to bring its middle level with the
        // point 9 units off. On a horizontal member running right the baseline lies 5.85 above the
        // line, or 12.15 below it.
        for (double side : {1.0, -1.0}) {
            Point p{mid.x + side * n.x * 9, mid.y + side * n.y * 9 + kLabelSize * 0.35};
            if (number_if_free(p, t, "middle", {{"data-member", t}})) break;
        }
    }
    svg_.close_group();
}

void Sheet::joint_numbers() {
    svg_.open_group({{"class", "joint-numbers"},
                     {"font-size", svg_number(kLabelSize)},
                     {"font-style", "italic"},
                     {"fill", "black"}});
    for (int j = 1; j <= g_.nj(); ++j) {
        Point p = joint(j);
        std::string t = std::to_string(j);
        // Above right, above left, below right, below left. The lower offsets are larger because y
        // is the baseline and the text rises from it. The anchor follows the side, so that a
        // longer number grows away from the joint.
        const Point offsets[] = {{5, -5}, {-5, -5}, {5, 12}, {-5, 12}};
        for (const Point& o : offsets) {
            Point q{p.x + o.x, p.y + o.y};
            const char* anchor = o.x > 0 ? "start" : "end";
            if (number_if_free(q, t, anchor, {{"data-joint", t}, {"text-anchor", anchor}})) break;
        }
    }
    svg_.close_group();
}

void Sheet::supports() {
    svg_.open_group(
        {{"class", "supports"}, {"fill", "none"}, {"stroke", "black"}, {"stroke-width", "1.2"}});
    for (const Restraint& r : g_.restraints) {
        if (r.joint < 1 || r.joint > g_.nj()) continue;
        support_symbol(svg_, joint(r.joint), r);
        // Claims the symbol's room whatever is there already. Labels placed before this call do
        // not move, so supports need to be drawn before labels that should avoid them.
        labels_.force(support_box(joint(r.joint), r));
    }
    svg_.close_group();
}

void Sheet::releases() {
    // The white fill hides the member line under a circle only when members() was called earlier.
    svg_.open_group(
        {{"class", "releases"}, {"fill", "white"}, {"stroke", "black"}, {"stroke-width", "1.2"}});
    for (int m = 1; m <= g_.nm(); ++m) {
        const Member& mb = g_.member(m);
        Point t = along(m);
        // The circle's centre stands 6 units from the joint, or a third of the length on a short
        // member, which keeps the two ends' centres apart: on a member 12 long they stand at 4 and
        // 8.
        const double r = 3.5, gap = std::min(r + 2.5, page_length(m) / 3);
        if (mb.release_j) {
            Point a = joint(mb.jj);
            svg_.circle({a.x + t.x * gap, a.y + t.y * gap}, r, {{"data-release", "J"}});
        }
        if (mb.release_k) {
            Point b = joint(mb.jk);
            svg_.circle({b.x - t.x * gap, b.y - t.y * gap}, r, {{"data-release", "K"}});
        }
    }
    svg_.close_group();
}

// Unlike member_label, this looks only for free room and does not test whether the label reads as
// a given member's. A negative index from place means that no candidate was free.
bool Sheet::value_label(const std::vector<Point>& candidates, const std::string& text, double value,
                        const char* kind, bool must, const char* anchor, const Attributes& extra) {
    if (candidates.empty()) return false;
    const std::vector<Box> boxes = label_boxes(candidates, text, anchor);
    int i = labels_.place(boxes);
    if (i < 0) {
        if (!must) return false;
        labels_.force(boxes[0]);
        i = 0;
    }
    Attributes a = {{"class", "value"}, {"data-kind", kind}, {"data-value", data_number(value)}};
    a.push_back({"text-anchor", anchor});
    a.insert(a.end(), extra.begin(), extra.end());
    svg_.text(candidates[static_cast<std::size_t>(i)], text, a);
    return true;
}

void Sheet::scale_bar() {
    const Box area = drawing_area();
    const double len = scale_bar_length(layout_.frame);
    // The bar uses the frame's own scale, so it measures the drawing directly: at 20 page units
    // per length unit, a bar of 5 is 100 wide, half black and half white.
    const double w = len * layout_.units_per_length;
    const Point a{area.left + 4 * kUnitsPerMm, area.bottom - 4 * kUnitsPerMm};
    svg_.open_group({{"class", "scale-bar"},
                     {"data-length", data_number(len)},
                     {"data-page-length", data_number(w)},
                     {"font-size", svg_number(kLabelSize)}});
    svg_.rect({a.x, a.y - 3}, w / 2, 3, {{"fill", "black"}});
    svg_.rect({a.x + w / 2, a.y - 3}, w / 2, 3,
              {{"fill", "white"}, {"stroke", "black"}, {"stroke-width", "0.8"}});
    svg_.text({a.x, a.y - 6}, "0", {{"text-anchor", "middle"}});
    // The frame is drawn in its own coordinates, so the bar is in the project's length unit.
    svg_.text({a.x + w, a.y - 6}, rounded_text(len, len < 1 ? 1 : 0) + " " + frame_length_unit(),
              {{"text-anchor", "middle"}});
    svg_.close_group();
}

void Sheet::title_block() {
    const Box s = title_strip();
    svg_.open_group({{"class", "title-block"}, {"font-size", "11"}});
    svg_.rect({s.left, s.top}, s.width(), s.height(),
              {{"fill", "none"}, {"stroke", "black"}, {"stroke-width", "1"}});
    const double split = s.left + s.width() * 0.42;
    svg_.line({split, s.top}, {split, s.bottom}, {{"stroke", "black"}, {"stroke-width", "0.6"}});
    svg_.text({s.left + 8, s.top + 24}, title_.project,
              {{"class", "project"}, {"font-size", "14"}, {"font-weight", "bold"}});
    svg_.text({s.left + 8, s.top + 44}, title_.date, {{"class", "date"}});
    svg_.text({s.left + 8, s.top + 64},
              "Frame 1:" + rounded_text(layout_.scale_denominator, 0) + " on A4 - lengths in " +
                  frame_length_unit(),
              {{"class", "drawing-scale"},
               {"data-scale-denominator", data_number(layout_.scale_denominator)}});
    svg_.text({split + 8, s.top + 24}, title_.picture,
              {{"class", "picture-title"}, {"font-size", "14"}, {"font-weight", "bold"}});
    // Up to three notes fit under the title.
    double y = s.top + 40;
    // Notes step down by 13, so three of them stand at 40, 53 and 66 below the strip's top edge.
    for (const std::string& n : title_.notes) {
        svg_.text({split + 8, y}, n, {{"class", "note"}, {"font-size", "10"}});
        y += 13;
    }
    svg_.close_group();
}

std::string Sheet::finish() {
    scale_bar();
    title_block();
    return svg_.finish();
}

}  // namespace kaldex::drawings
