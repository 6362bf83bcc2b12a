/*
 * Supplies the geometry for values drawn as ordinates on the members of a sheet. ordinate_target
 * derives a drawing height from the members' page lengths, ordinate_scale turns such a height and
 * the largest value into a round scale, and scale_statement prints that scale. station_point
 * places a distance along a member on the page, and ordinate_label_places builds its candidates
 * from that point. thinned works on any list of points.
 */
#include "drawings/ordinates.h"

#include <algorithm>
#include <cmath>

namespace kaldex::drawings {

Point station_point(const Sheet& s, int m, double x) {
    const Member& mb = s.geometry().member(m);
    const Joint& a = s.geometry().joint(mb.jj);
    const Joint& b = s.geometry().joint(mb.jk);
    // A member of zero length puts every station on joint J instead of dividing by zero.
    const double t = mb.length > 0 ? x / mb.length : 0;
    return s.layout().to_page(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

OrdinateScale ordinate_scale(double largest, double target) {
    OrdinateScale sc;
    // Written as negations so that NaN is refused too; the default scale is then returned.
    if (!(largest > 0) || !(target > 0)) return sc;
    const double cm = 10 * kUnitsPerMm;
    // A largest value of 180 on a 3 cm target asks for 60 per cm. If that rounds to 50, the
    // ordinate is 3.6 cm long, so the target is not a strict limit.
    sc.per_cm = round_125_nearest(largest / (target / cm));
    sc.units_per_value = cm / sc.per_cm;
    return sc;
}

double ordinate_target(const Sheet& s) {
    std::vector<double> lengths;
    for (int m = 1; m <= s.geometry().nm(); ++m) lengths.push_back(s.page_length(m));
    double median = 40 * kUnitsPerMm;
    if (!lengths.empty()) {
        // Only the middle element needs its sorted place. For an even count it is the upper of the
        // two middle lengths.
        std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
        median = lengths[lengths.size() / 2];
    }
    // A median of 30 mm gives 12 mm; one of 5 mm gives 2 mm, which is raised to 2.5 mm.
    return std::clamp(median * 0.4, 2.5 * kUnitsPerMm, 16 * kUnitsPerMm);
}

std::vector<Point> ordinate_label_places(const Sheet& s, int m, double x, double offset,
                                         Point side) {
    const Point base = station_point(s, m, x);
    const Point tip{base.x + side.x * offset, base.y + side.y * offset};
    // An offset of zero counts as positive, so the label still has a side to go to.
    const double sign = offset >= 0 ? 1 : -1;
    const Point out{side.x * sign, side.y * sign};
    const Point along = s.along(m);
    const bool short_member = s.page_length(m) < 30 * kUnitsPerMm;
    std::vector<Point> c;
    const std::vector<double> reaches =
        short_member ? std::vector<double>{9, 18} : std::vector<double>{9, 18, 30, 42};
    // Near an end the places slide into the member first.
    const double from_j = s.page_length(m) > 0 ? x / s.geometry().member(m).length : 0.5;
    // Past the middle the slides change sign, so the positive ones, listed first, still lead into
    // the member.
    const double inward = from_j <= 0.5 ? 1 : -1;
    const std::vector<double> slides =
        short_member ? std::vector<double>{0, 16, -16, 24, -24}
                     : std::vector<double>{0, 16, -16, 30, -30, 45, -45, 60, -60, 80, 100, 125};
    // The baseline sits a little below the anchor's height, so text centres on the point.
    for (double reach : reaches) {
        // Every slide is offered at one reach before the next, so order ranks closeness to the
        // ordinate above sideways shift.
        for (double slide : slides) {
            const double sl = inward * slide;
            c.push_back(
                {tip.x + out.x * reach + along.x * sl, tip.y + out.y * reach + along.y * sl + 3});
        }
    }
    // Last, by the member on the side away from the ordinate, where a crowded joint often
    // leaves room.
    for (double reach : {10.0, 24.0, 38.0}) {
        for (double slide : {0.0, 16.0, 30.0, 45.0, 60.0, 80.0}) {
            const double sl = inward * slide;
            c.push_back(
                {base.x - out.x * reach + along.x * sl, base.y - out.y * reach + along.y * sl + 3});
        }
    }
    return c;
}

void scale_statement(Sheet& s, const OrdinateScale& scale, const std::string& unit) {
    const Point at{drawing_area().left + 4 * kUnitsPerMm, drawing_area().bottom - 16 * kUnitsPerMm};
    // Below 1 the scale needs decimals, as 0.02 would otherwise print as 0.
    const std::string text =
        "Scale 1 cm = " + rounded_text(scale.per_cm, scale.per_cm < 1 ? 3 : 0) + " " + unit;
    s.labels().block(text_box(at, text, 11, "start"));
    s.svg().text(at, text,
                 {{"class", "diagram-scale"},
                  {"font-size", "11"},
                  {"data-scale", data_number(scale.per_cm)}});
}

namespace {
// Cross product over length; when a and b coincide, the distance to a is used.
double distance_to_line(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    if (l < 1e-9) return std::sqrt((p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y));
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / l;
}
}  // namespace

std::vector<Point> thinned(const std::vector<Point>& points, const std::vector<bool>& keep,
                           double tolerance) {
    if (points.size() <= 2) return points;
    std::vector<Point> out = {points.front()};
    std::size_t anchor = 0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        // keep may be shorter than points; the points beyond it are simply not forced.
        bool needed = i < keep.size() && keep[i];
        // The candidate span anchor..i+1 must stay within the tolerance at every point skipped.
        for (std::size_t k = anchor + 1; !needed && k <= i; ++k) {
            // Each skipped point is tested again for every longer span, so small deviations cannot
            // add up. Four points on a straight line come out as the first and the last.
            needed = distance_to_line(points[k], points[anchor], points[i + 1]) > tolerance;
        }
        // The span from the anchor to i already passed in the previous round, so ending the
        // segment here stays within the tolerance.
        if (needed) {
            out.push_back(points[i]);
            anchor = i;
        }
    }
    out.push_back(points.back());
    return out;
}

}  // namespace kaldex::drawings
