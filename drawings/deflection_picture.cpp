// The deflected shape: each member's stations moved by their displacements times one 1-2-5
// magnification, chosen so that the largest displacement is about a tenth of the frame.
#include <cmath>

#include "common/load_cases.h"
#include "drawings/ordinates.h"
#include "drawings/pictures.h"

namespace kaldex::drawings {

std::string deflection_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                               const FrameStations& stations) {
    // The search covers every station of every member and compares the length of the displacement
    // vector, not dx or dy alone. Of equal values the first found stays. The member number counts
    // from 1 and remains 0 while nothing moves.
    double largest = 0;
    int largest_member = 0;
    std::size_t largest_station = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t k = 0; k < stations[i].size(); ++k) {
            const double d = std::hypot(stations[i][k].dx, stations[i][k].dy);
            if (d > largest) {
                largest = d;
                largest_member = static_cast<int>(i) + 1;
                largest_station = k;
            }
        }
    }
    const Extents e = frame_extents(g);
    const double size = std::max(e.width(), e.height());
    // A displacement that shows as zero at the printed decimals counts as none. This also keeps a
    // zero out of the division below. Example: size 1000 and largest 0.3 give 333, rounded down to
    // 200, so the largest is drawn 60 long, within a tenth of the size.
    const bool moves = !zero_at(largest * u.displacement_factor(), kDisplacementDecimals);
    const double magnification = moves ? round_125_down(0.1 * size / largest) : 1;
    const std::string times = "displacements \xC3\x97 " + rounded_text(magnification, 0);

    Sheet s(g, u,
            {g.name,
             g.date,
             "Deflected shape - " + case_caption(case_index),
             {moves ? times + " (undeformed frame dashed)" : "no displacement",
              "Displacements in " + std::string(u.displacement())}});
    s.supports();
    // The undeformed frame goes in first, so the deflected lines are painted over it.
    s.members(MemberStyle::dashed);
    s.svg().open_group({{"class", "deflected"},
                        {"data-case", kCaseCodes[case_index]},
                        {"data-magnification", data_number(magnification)},
                        {"fill", "none"},
                        {"stroke", "#1a4d99"},
                        {"stroke-width", "1.8"},
                        {"stroke-linejoin", "round"}});
    // Turns a displacement in the geometry's length unit into magnified page units; the display
    // factor is for printed values only.
    const double to_page = magnification * s.layout().units_per_length;
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= stations.size(); ++m) {
        const auto& st = stations[static_cast<std::size_t>(m - 1)];
        if (st.empty()) continue;
        std::vector<Point> pts;
        for (const post::StationValues& v : st) {
            const Point p = station_point(s, m, v.station.x);
            // Page y points down, so an upward displacement is subtracted.
            pts.push_back({p.x + v.dx * to_page, p.y - v.dy * to_page});
        }
        PathData d;
        // Members without stations were skipped above, so there is a first point to start the path
        // from.
        const std::vector<Point> kept = thinned(pts, {});
        d.move(kept.front());
        for (std::size_t i = 1; i < kept.size(); ++i) {
            d.line(kept[i]);
            // Segments are registered with the labels before the value label is placed at the end.
            s.labels().block_line(kept[i - 1], kept[i]);
        }
        s.svg().path(d, {{"data-member", std::to_string(m)}});
    }
    s.svg().close_group();
    if (moves) {
        // Safe to index only when something moves: otherwise the member number may still be 0.
        const post::StationValues& v =
            stations[static_cast<std::size_t>(largest_member - 1)][largest_station];
        const Point p0 = station_point(s, largest_member, v.station.x);
        const Point p{p0.x + v.dx * to_page, p0.y - v.dy * to_page};
        s.svg().circle(p, 3, {{"fill", "#1a4d99"}, {"class", "largest-marker"}});
        const double shown = largest * u.displacement_factor();
        s.svg().open_group({{"font-size", svg_number(kLabelSize)}, {"fill", "#1a4d99"}});
        // Three candidate places are offered: above right, above left and below right of the
        // marker. The data attributes carry dx and dy in the displayed unit, without the
        // magnification.
        s.value_label(
            {{p.x + 6, p.y - 6}, {p.x - 6, p.y - 6}, {p.x + 6, p.y + 14}},
            "largest " + rounded_text(shown, kDisplacementDecimals) + " " + u.displacement(), shown,
            "largest-displacement", true, "start",
            {{"data-member", std::to_string(largest_member)},
             {"data-x", data_number(v.station.x)},
             {"data-dx", data_number(v.dx * u.displacement_factor())},
             {"data-dy", data_number(v.dy * u.displacement_factor())}});
        s.svg().close_group();
    }
    s.joint_dots();
    return s.finish();
}

}  // namespace kaldex::drawings
