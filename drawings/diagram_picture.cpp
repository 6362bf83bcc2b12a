// Force diagrams of one case: ordinates drawn perpendicular to each member at one 1-2-5 scale,
// hatched at the stations and lightly filled, each member's diagram one path. Moments stand on
// the tension side, so they run on round rigid corners, and are labelled by their magnitude;
// shear and axial force are drawn on the member's +y side when positive.
#include <algorithm>
#include <cmath>

#include "common/load_cases.h"
#include "drawings/arrows.h"
#include "drawings/ordinates.h"
#include "drawings/pictures.h"

namespace kaldex::drawings {

const char* diagram_word(Diagram d) {
    switch (d) {
        case Diagram::moment:
            return "moment";
        case Diagram::shear:
            return "shear";
        case Diagram::axial:
            return "axial";
    }
    return "";
}

namespace {

Quantity quantity_of(Diagram d) {
    return d == Diagram::moment ? Quantity::moment : Quantity::force;
}

// The station's value of the diagram in the shown unit.
double value_of(const post::StationValues& v, Diagram d, const DrawingUnits& u) {
    switch (d) {
        case Diagram::moment:
            return u.shown(Quantity::moment, v.m);
        case Diagram::shear:
            return u.shown(Quantity::force, v.v);
        case Diagram::axial:
            return u.shown(Quantity::force, v.n);
    }
    return 0;
}

// Page direction in which a positive value is drawn: a positive moment stretches the member's
// -y side, where its ordinate goes.
Point positive_side(const Sheet& s, int m, Diagram d) {
    const Point n = s.normal(m);
    return d == Diagram::moment ? Point{-n.x, -n.y} : n;
}

// A shown value as its label reads: a moment by its magnitude (the side it is drawn on tells the
// tension face, so a corner moment reads the same on both members), a shear with its sign, an
// axial force with T or C.
std::string value_text(double v, Diagram d, const DrawingUnits& u) {
    const int decimals = u.decimals(quantity_of(d));
    const std::string unit = u.label(quantity_of(d));
    if (d == Diagram::axial) {
        return std::string(v > 0 ? "T " : "C ") + rounded_text(std::fabs(v), decimals) + " " + unit;
    }
    if (d == Diagram::moment) return rounded_text(std::fabs(v), decimals) + " " + unit;
    return rounded_text(v, decimals) + " " + unit;
}

// The positive-shear sketch: a short piece of member with the shear pair acting on it.
void shear_sketch(Sheet& s) {
    const Box a = drawing_area();
    const Point o{a.right - 46 * kUnitsPerMm, a.top + 4 * kUnitsPerMm};
    const Box box{o.x - 4, o.y - 4, a.right, o.y + 17 * kUnitsPerMm};
    s.labels().block(box);
    PathData shafts, heads;
    s.svg().open_group({{"class", "sign-sketch"}, {"font-size", svg_number(kLabelSize)}});
    s.svg().rect({o.x + 20, o.y + 24}, 60, 14, {{"fill", "#eeeeee"}, {"stroke", "black"}});
    arrow(shafts, heads, {o.x + 14, o.y + 52}, {o.x + 14, o.y + 20}, 7);
    arrow(shafts, heads, {o.x + 86, o.y + 10}, {o.x + 86, o.y + 42}, 7);
    s.svg().path(shafts, {{"fill", "none"}, {"stroke", "black"}, {"stroke-width", "1.2"}});
    s.svg().path(heads, {});
    s.svg().text({o.x + 2, o.y + 64}, "J side", {});
    s.svg().text({o.x + 92, o.y + 14}, "positive V", {});
    s.svg().text({o.x + 30, o.y + 34}, "J \xE2\x86\x92 K", {{"font-size", "8"}});
    s.svg().close_group();
}

struct Extreme {
    int member = 0;
    std::size_t station = 0;
    double value = 0;
};

// The station of member values `st` with the largest value of the given sign, or st.size().
std::size_t extreme_of(const std::vector<post::StationValues>& st, Diagram d, const DrawingUnits& u,
                       int sign) {
    std::size_t best = st.size();
    for (std::size_t k = 0; k < st.size(); ++k) {
        const double v = value_of(st[k], d, u);
        if (sign * v > 0 && (best == st.size() || sign * v > sign * value_of(st[best], d, u))) {
            best = k;
        }
    }
    return best;
}

}  // namespace

std::string diagram_picture(const Geometry& g, const DrawingUnits& u, int case_index, Diagram d,
                            const FrameStations& stations) {
    return diagram_picture(g, u, case_subject(case_index), d, stations);
}

std::string diagram_picture(const Geometry& g, const DrawingUnits& u, const PictureSubject& subject,
                            Diagram d, const FrameStations& stations) {
    Extreme top;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t k = 0; k < stations[i].size(); ++k) {
            const double v = value_of(stations[i][k], d, u);
            if (std::fabs(v) > std::fabs(top.value)) top = {static_cast<int>(i) + 1, k, v};
        }
    }
    const char* names[] = {"Bending moments", "Shear forces", "Axial forces"};
    const std::string unit = u.label(quantity_of(d));
    const int decimals = u.decimals(quantity_of(d));
    std::vector<std::string> notes;
    if (d == Diagram::moment) {
        notes.push_back("Drawn on the tension side, of columns as of beams; values are magnitudes");
    } else if (d == Diagram::shear) {
        notes.push_back("V > 0 drawn on the left of J\xE2\x86\x92K (see the sketch)");
    } else {
        notes.push_back("T tension, C compression; N > 0 drawn on the left of J\xE2\x86\x92K");
    }
    notes.push_back(std::string(d == Diagram::moment ? "Moments" : "Forces") + " in " + unit);
    if (zero_at(top.value, decimals)) {
        notes.push_back("None in this case (every value rounds to zero)");
    }
    Sheet s(
        g, u,
        {g.name, g.date, std::string(names[static_cast<int>(d)]) + " - " + subject.caption, notes});
    const OrdinateScale scale = ordinate_scale(std::fabs(top.value), ordinate_target(s));
    s.svg().open_group({});  // the frame's own lines under the diagram
    s.supports();
    s.svg().close_group();
    if (d == Diagram::shear) shear_sketch(s);

    scale_statement(s, scale, unit);
    s.svg().open_group({{"class", "diagram"},
                        {"data-diagram", diagram_word(d)},
                        {"data-case", subject.code},
                        {"data-scale", data_number(scale.per_cm)},
                        {"data-scale-unit", std::string(unit) + " per cm"},
                        {"data-units-per-value", data_number(scale.units_per_value)},
                        {"fill", "#f2c4a0"},
                        {"fill-opacity", "0.45"},
                        {"stroke", "#a8431a"},
                        {"stroke-width", "0.7"}});
    const double hatch_spacing = 1.6 * kUnitsPerMm;
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= stations.size(); ++m) {
        const auto& st = stations[static_cast<std::size_t>(m - 1)];
        if (st.empty()) continue;
        const Point side = positive_side(s, m, d);
        std::vector<Point> base, tip;
        for (const post::StationValues& v : st) {
            const Point b = station_point(s, m, v.station.x);
            const double o = value_of(v, d, u) * scale.units_per_value;
            base.push_back(b);
            tip.push_back({b.x + side.x * o, b.y + side.y * o});
        }
        // Ends, point-load sides and extremes keep their corner in the outline.
        std::vector<bool> keep(st.size());
        for (std::size_t k = 0; k < st.size(); ++k)
            keep[k] = st[k].station.kind != post::PointKind::grid;
        PathData path;
        path.move(base.front());
        // Labels keep clear of every diagram's outline, not only of the members.
        const std::vector<Point> outline = thinned(tip, keep);
        Point last_point = base.front();
        for (const Point& p : outline) {
            path.line(p);
            s.labels().block_line(last_point, p);
            last_point = p;
        }
        s.labels().block_line(last_point, base.back());
        path.line(base.back()).close();
        // Hatching: an ordinate line at stations at least hatch_spacing apart.
        double last = -1e9;
        for (std::size_t k = 0; k < st.size(); ++k) {
            const double ax = base[k].x - base.front().x, ay = base[k].y - base.front().y;
            const double along = std::sqrt(ax * ax + ay * ay);
            if (along - last < hatch_spacing && k + 1 < st.size()) continue;
            last = along;
            path.move(base[k]).line(tip[k]);
        }
        s.svg().path(path, {{"data-member", std::to_string(m)}});
    }
    s.svg().close_group();
    s.members(MemberStyle::solid);

    // Labels, most important first, so that where two would collide the less important gives
    // way: the picture's largest, each member's largest (both always shown), the extreme of the
    // other sign (a span moment between two support moments), then the end values, those of
    // members long on the page before those of short ones (which may go).
    s.svg().open_group(
        {{"class", "labels"}, {"font-size", svg_number(kLabelSize)}, {"fill", "#5a1f08"}});
    // What each member has had labelled: a point that stands twice in the stations (a grid
    // point where a load starts) is labelled once.
    std::vector<std::vector<std::pair<float, std::string>>> labelled(stations.size());
    auto label = [&](int m, std::size_t k, bool must, const char* kind) {
        const auto& v = stations[static_cast<std::size_t>(m - 1)][k];
        const double value = value_of(v, d, u);
        if (zero_at(value, decimals)) return;
        const std::string text = value_text(value, d, u);
        for (const auto& [x, shown] : labelled[static_cast<std::size_t>(m - 1)]) {
            if (x == v.station.x && shown == text) return;
        }
        const std::vector<Point> c = ordinate_label_places(
            s, m, v.station.x, value * scale.units_per_value, positive_side(s, m, d));
        if (s.member_label(m, c, text, value, kind, must,
                           {{"data-x", data_number(u.shown(Quantity::length, v.station.x))}})) {
            labelled[static_cast<std::size_t>(m - 1)].push_back({v.station.x, text});
        }
    };
    if (top.member > 0) label(top.member, top.station, true, "largest");
    const int nm = std::min(g.nm(), static_cast<int>(stations.size()));
    struct MemberPicks {
        std::size_t first, second;
    };
    std::vector<MemberPicks> picks(static_cast<std::size_t>(nm));
    for (int m = 1; m <= nm; ++m) {
        const auto& st = stations[static_cast<std::size_t>(m - 1)];
        const std::size_t hi = extreme_of(st, d, u, 1), lo = extreme_of(st, d, u, -1);
        const bool hi_first =
            hi != st.size() && (lo == st.size() || std::fabs(value_of(st[hi], d, u)) >=
                                                       std::fabs(value_of(st[lo], d, u)));
        picks[static_cast<std::size_t>(m - 1)] = {hi_first ? hi : lo, hi_first ? lo : hi};
    }
    auto is_short = [&](int m) { return s.page_length(m) < 30 * kUnitsPerMm; };
    for (int pass = 0; pass < 4; ++pass) {
        for (int m = 1; m <= nm; ++m) {
            const auto& st = stations[static_cast<std::size_t>(m - 1)];
            if (st.empty()) continue;
            const MemberPicks& p = picks[static_cast<std::size_t>(m - 1)];
            if (pass == 0 && p.first != st.size()) label(m, p.first, true, "extreme");
            if (pass == 1 && p.second != st.size()) label(m, p.second, false, "extreme");
            if ((pass == 2 && !is_short(m)) || (pass == 3 && is_short(m))) {
                label(m, 0, false, "end-j");
                label(m, st.size() - 1, false, "end-k");
            }
        }
    }
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
