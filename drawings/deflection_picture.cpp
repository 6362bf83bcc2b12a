// The deflected shape: each member's stations moved by their displacements times one 1-2-5
// magnification, chosen so that the largest displacement is about a tenth of the frame.
#include <cmath>

#include "common/load_cases.h"
#include "drawings/ordinates.h"
#include "drawings/pictures.h"
#include "post/largest_displacement.h"

namespace kaldex::drawings {

// Turns the case number into a subject and draws that, so a single load case and any other subject
// share one drawing routine.
std::string deflection_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                               const FrameStations& stations) {
    return deflection_picture(g, u, case_subject(case_index), stations);
}

// Finds the largest displacement, derives the magnification from it, then draws the dashed frame,
// the deflected members over it, the marker of the largest value and last the joints.
// Displacements and the frame's lengths must be in the same unit, since one page scale serves
// both.
std::string deflection_picture(const Geometry& g, const DrawingUnits& u,
                               const PictureSubject& subject, const FrameStations& stations) {
    const post::LargestDisplacement top = post::largest_displacement(stations);
    const double largest = top.value;
    const Extents e = frame_extents(g);
    const double size = std::max(e.width(), e.height());
    // Also guards the division by largest on the next line: a frame that does not move keeps a
    // magnification of 1.
    const bool moves = top.member > 0 && !u.zero(Quantity::displacement, largest);
    // For a frame 10 long and a largest displacement of 0.013 the quotient is 76.9, which rounds
    // down to 50 and draws the displacement as 0.65. Rounding down keeps it within a tenth of the
    // frame.
    const double magnification = moves ? round_125_down(0.1 * size / largest) : 1;
    const std::string times = "displacements \xC3\x97 " + rounded_text(magnification, 0);

    // A subject with its own shape title brings its own notes too; neither the magnification nor
    // the largest displacement is then written here, and the marker below is left out by the same
    // test.
    Sheet s(g, u,
            {g.name, g.date,
             (subject.shape_title.empty() ? "Deflected shape" : subject.shape_title) + " - " +
                 subject.caption,
             !subject.shape_title.empty()
                 ? subject.shape_notes
                 : std::vector<std::string>{
                       moves ? times + " (undeformed frame dashed)" : "no displacement",
                       "Displacements in " + u.displacement() +
                           (moves ? "; largest " + u.text(Quantity::displacement, largest) +
                                        " (resultant, member " + std::to_string(top.member) +
                                        " at x " + u.text(Quantity::length, top.x) + ")"
                                  : std::string())}});
    s.supports();
    s.members(MemberStyle::dashed);
    s.svg().open_group({{"class", "deflected"},
                        {"data-case", subject.code},
                        {"data-magnification", data_number(magnification)},
                        {"fill", "none"},
                        {"stroke", "#1a4d99"},
                        {"stroke-width", "1.8"},
                        {"stroke-linejoin", "round"}});
    // Page units per unit of displacement: with a magnification of 50 and 30 page units per
    // length, a displacement of 0.01 is drawn as 15.
    const double to_page = magnification * s.layout().units_per_length;
    // Members count from 1 and the list from 0. The second bound stops at the end of a shorter
    // list, so members without stations keep just their dashed line.
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= stations.size(); ++m) {
        const auto& st = stations[static_cast<std::size_t>(m - 1)];
        // The path below starts at the first point, so a member needs at least one.
        if (st.empty()) continue;
        std::vector<Point> pts;
        for (const post::StationValues& v : st) {
            const Point p = station_point(s, m, v.station.x);
            // Subtracted because y grows downwards on the page and a positive dy is upwards in the
            // frame.
            pts.push_back({p.x + v.dx * to_page, p.y - v.dy * to_page});
        }
        PathData d;
        const std::vector<Point> kept = thinned(pts, {});
        d.move(kept.front());
        for (std::size_t i = 1; i < kept.size(); ++i) {
            d.line(kept[i]);
            // Each stretch of the curve is entered with the labels before the largest value is
            // placed below, so that the placing can take it into account.
            s.labels().block_line(kept[i - 1], kept[i]);
        }
        s.svg().path(d, {{"data-member", std::to_string(m)}});
    }
    s.svg().close_group();
    if (moves && subject.shape_title.empty()) {
        const Point p0 = station_point(s, top.member, top.x);
        // The same mapping as for the curve's points, so that the marker falls on the drawn shape.
        const Point p{p0.x + top.dx * to_page, p0.y - top.dy * to_page};
        s.svg().circle(p, 3, {{"fill", "#1a4d99"}, {"class", "largest-marker"}});
        const double shown = u.shown(Quantity::displacement, largest);
        s.svg().open_group({{"font-size", svg_number(kLabelSize)}, {"fill", "#1a4d99"}});
        // The label stands by the member it measures, as every value label does.
        std::vector<Point> places;
        // Eight places, the nearer heights first: above, below, further above and further below
        // the point, each a little to its right and then to its left.
        for (double dy : {-6.0, 14.0, -16.0, 24.0}) {
            for (double dx : {6.0, -6.0}) places.push_back({p.x + dx, p.y + dy});
        }
        const std::string text = "largest " + u.text(Quantity::displacement, largest);
        const Attributes a = {{"data-x", data_number(u.shown(Quantity::length, top.x))},
                              {"data-dx", data_number(u.shown(Quantity::displacement, top.dx))},
                              {"data-dy", data_number(u.shown(Quantity::displacement, top.dy))}};
        // Beside the point, on the side of it that keeps the text over its own member.
        const bool fits_right = [&] {
            // Tries all eight places with the text running right from its anchor before any with
            // it running left; the first with no misplacement decides.
            for (const char* anchor : {"start", "end"}) {
                for (const Point& c : places) {
                    const Box b = text_box(c, text, kLabelSize, anchor);
                    if (s.misplacement(top.member, b) == 0) return std::string(anchor) == "start";
                }
            }
            // Where no place fits, the text runs to the right.
            return true;
        }();
        s.member_label(top.member, places, text, shown, "largest-displacement", true, a,
                       fits_right ? "start" : "end");
        s.svg().close_group();
    }
    // Drawn last because SVG paints in document order, so the dots lie over the curves.
    s.joint_dots();
    return s.finish();
}

}  // namespace kaldex::drawings
