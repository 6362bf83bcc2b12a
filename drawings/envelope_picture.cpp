// Envelopes of the combinations: per member the curve of the largest and of the smallest value
// at every station, in two colours and two line styles so that they read in black and white,
// and the governing combination named at each labelled extreme.
#include <cmath>

#include "drawings/ordinates.h"
#include "drawings/pictures.h"

namespace kaldex::drawings {

namespace {

struct Curve {
    const char* name;  // "max" or "min"
    const char* colour;
    const char* dash;
};
constexpr Curve kCurves[] = {{"max", "#1a4d99", ""}, {"min", "#b3261e", "6 3"}};

// Curve 0 is the maximum and 1 the minimum, in the order of kCurves; the same index picks value,
// colour and dash.
const post::Governing& governing(const post::EnvelopeStation& e, int curve, int action) {
    return curve == 0 ? e.max[static_cast<std::size_t>(action)]
                      : e.min[static_cast<std::size_t>(action)];
}

}  // namespace

std::string envelope_picture(const Geometry& g, const DrawingUnits& u, Diagram d,
                             const std::vector<std::vector<post::EnvelopeStation>>& envelopes) {
    const int action = d == Diagram::moment ? post::kM : post::kV;
    const char* unit = d == Diagram::moment ? u.moment() : u.force();
    // Both curves of all members share one scale, so the largest absolute value is sought over
    // everything before any point can be placed.
    double largest = 0;
    for (const auto& member : envelopes) {
        for (const post::EnvelopeStation& e : member) {
            for (int c = 0; c < 2; ++c) {
                largest = std::max(largest, double(std::fabs(governing(e, c, action).value)));
            }
        }
    }
    Sheet s(g, u,
            {g.name,
             g.date,
             std::string(d == Diagram::moment ? "Envelope of bending moments"
                                              : "Envelope of shear forces") +
                 " - combinations",
             {"Maximum solid blue, minimum dashed red; Cn names the governing combination",
              d == Diagram::moment ? "Drawn on the tension side (M > 0 right of J\xE2\x86\x92K)"
                                   : "V > 0 drawn on the left of J\xE2\x86\x92K"}});
    const OrdinateScale scale = ordinate_scale(largest, ordinate_target(s));
    s.supports();
    s.members(MemberStyle::solid);
    scale_statement(s, scale, unit);

    // Page direction of a positive ordinate: against the member's normal for moments, along it for
    // shear. The curves and the labels both use it, which keeps a label on its curve's side.
    auto side_of = [&](int m) {
        const Point n = s.normal(m);
        return d == Diagram::moment ? Point{-n.x, -n.y} : n;
    };
    // The value keeps its sign, so a negative one lands on the opposite side of the member without
    // a separate case.
    auto tip_of = [&](int m, const post::EnvelopeStation& e, int c) {
        const Point b = station_point(s, m, e.station.x);
        const Point side = side_of(m);
        const double o = governing(e, c, action).value * scale.units_per_value;
        return Point{b.x + side.x * o, b.y + side.y * o};
    };
    // Both curves are drawn, and their lines blocked for labels, before the first label is placed;
    // otherwise a label could settle where the second curve runs later.
    for (int c = 0; c < 2; ++c) {
        Attributes a = {{"class", "envelope"},
                        {"data-curve", kCurves[c].name},
                        {"data-diagram", diagram_word(d)},
                        {"data-scale", data_number(scale.per_cm)},
                        {"data-units-per-value", data_number(scale.units_per_value)},
                        {"fill", "none"},
                        {"stroke", kCurves[c].colour},
                        {"stroke-width", "1.3"}};
        // The maximum has an empty dash and gets no dash attribute, which leaves its line solid.
        if (*kCurves[c].dash) a.push_back({"stroke-dasharray", kCurves[c].dash});
        s.svg().open_group(a);
        for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= envelopes.size(); ++m) {
            const auto& env = envelopes[static_cast<std::size_t>(m - 1)];
            if (env.empty()) continue;
            std::vector<Point> pts;
            for (const post::EnvelopeStation& e : env) pts.push_back(tip_of(m, e, c));
            const std::vector<Point> kept = thinned(pts, {});
            PathData p;
            // The path starts on the member at the first station and returns to it at the last, so
            // end values show as steps. It stays open because the envelope has no fill.
            p.move(station_point(s, m, env.front().station.x));
            Point last = station_point(s, m, env.front().station.x);
            for (const Point& q : kept) {
                p.line(q);
                s.labels().block_line(last, q);
                last = q;
            }
            p.line(station_point(s, m, env.back().station.x));
            s.svg().path(p, {{"data-member", std::to_string(m)}});
        }
        s.svg().close_group();
    }

    // Labels: each member's extreme of each curve, the largest of the picture always.
    s.svg().open_group({{"class", "labels"}, {"font-size", svg_number(kLabelSize)}});
    // One label candidate: a member's extreme on one curve, at station index k. Members count from
    // 1, so m = 0 means nothing was picked.
    struct Pick {
        int m = 0, curve = 0;
        std::size_t k = 0;
        double value = 0;
    };
    std::vector<Pick> picks;
    Pick top;
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= envelopes.size(); ++m) {
        const auto& env = envelopes[static_cast<std::size_t>(m - 1)];
        for (int c = 0; c < 2 && !env.empty(); ++c) {
            Pick p{m, c, 0, 0};
            for (std::size_t k = 0; k < env.size(); ++k) {
                const double v = governing(env[k], c, action).value;
                // Compared by size, not by sign: a maximum curve running from 20 to -50 is
                // labelled at -50. The strict comparison keeps the first of equal stations.
                if (std::fabs(v) > std::fabs(p.value)) p = {m, c, k, v};
            }
            // Skipped values never reach top either, so a picture in which everything rounds to
            // zero gets no labels.
            if (zero_at(p.value, kForceDecimals)) continue;
            picks.push_back(p);
            // On a tie the earlier member stays, and within one member the maximum curve.
            if (std::fabs(p.value) > std::fabs(top.value)) top = p;
        }
    }
    auto label = [&](const Pick& p, bool must) {
        const auto& e = envelopes[static_cast<std::size_t>(p.m - 1)][p.k];
        const post::Governing& gv = governing(e, p.curve, action);
        const Point t = tip_of(p.m, e, p.curve);
        const Point side = side_of(p.m);
        // Turns the side into the direction away from the member at this value, since a negative
        // ordinate points against side_of.
        const double sign = p.value >= 0 ? 1 : -1;
        const std::string combination = "C" + std::to_string(gv.combination);
        // The label names the combination that governs at this very station; members shorter than
        // 30 mm on the page are flagged to the placing routine.
        s.value_label(ordinate_label_places(t, {side.x * sign, side.y * sign}, s.along(p.m),
                                            station_point(s, p.m, e.station.x),
                                            s.page_length(p.m) < 30 * kUnitsPerMm),
                      rounded_text(p.value, kForceDecimals) + " " + unit + " " + combination,
                      p.value, p.m == top.m && p.curve == top.curve ? "largest" : "extreme", must,
                      "middle",
                      {{"data-member", std::to_string(p.m)},
                       {"data-curve", kCurves[p.curve].name},
                       {"data-combination", combination},
                       {"data-x", data_number(e.station.x)},
                       {"fill", kCurves[p.curve].colour}});
    };
    // The picture's largest goes first and as a must, while no other value label has taken its
    // place yet.
    if (top.m > 0) label(top, true);
    for (const Pick& p : picks) {
        // Member and curve identify a pick, as there is at most one for each pair; this leaves out
        // the one already labelled.
        if (!(p.m == top.m && p.curve == top.curve)) label(p, false);
    }
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
