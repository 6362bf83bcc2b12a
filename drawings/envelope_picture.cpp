// Envelopes of the combinations: per member the curve of the largest and of the smallest value
// at every station, in two colours and two line styles so that they read in black and white,
// and each member's largest and smallest labelled with the combination that governs it.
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
// Index 0 is the maximum and 1 the minimum throughout: in governing(), in the loops over c and in
// Pick::curve. An empty dash means a solid line.
constexpr Curve kCurves[] = {{"max", "#1a4d99", ""}, {"min", "#b3261e", "6 3"}};

const post::Governing& governing(const post::EnvelopeStation& e, int curve, int action) {
    return curve == 0 ? e.max[static_cast<std::size_t>(action)]
                      : e.min[static_cast<std::size_t>(action)];
}

}  // namespace

// Entry m - 1 of `envelopes` belongs to member m; an empty entry is skipped, and members beyond
// the list get no curve. Only moment is told apart, so every other Diagram takes the shear values:
// callers should pass moment or shear.
std::string envelope_picture(const Geometry& g, const DrawingUnits& u, Diagram d,
                             const std::vector<std::vector<post::EnvelopeStation>>& envelopes,
                             const std::string& of) {
    const int action = d == Diagram::moment ? post::kM : post::kV;
    const Quantity q = d == Diagram::moment ? Quantity::moment : Quantity::force;
    const std::string unit = u.label(q);
    const int decimals = u.decimals(q);
    // The curve's value at a station in the shown unit.
    auto value = [&](const post::EnvelopeStation& e, int c) {
        return u.shown(q, governing(e, c, action).value);
    };
    // One magnitude over all members and both curves sets a single scale, so ordinates can be
    // compared across the picture. With a maximum of 120 and a minimum of -300, 300 counts.
    double largest = 0;
    for (const auto& member : envelopes) {
        for (const post::EnvelopeStation& e : member) {
            for (int c = 0; c < 2; ++c) largest = std::max(largest, std::fabs(value(e, c)));
        }
    }
    Sheet s(g, u,
            {g.name,
             g.date,
             std::string(d == Diagram::moment ? "Envelope of bending moments"
                                              : "Envelope of shear forces") +
                 " - " + of,
             {"Maximum solid blue, minimum dashed red; Cn names the governing combination",
              d == Diagram::moment
                  ? "Drawn on the tension side, of columns as of beams; values are magnitudes"
                  : "V > 0 drawn on the left of J\xE2\x86\x92K",
              std::string(d == Diagram::moment ? "Moments" : "Forces") + " in " + unit +
                  "; each member's largest and smallest labelled"}});
    // The target size is taken from the sheet, so the sheet has to exist before the scale does.
    const OrdinateScale scale = ordinate_scale(largest, ordinate_target(s));
    s.supports();
    s.members(MemberStyle::solid);
    scale_statement(s, scale, unit);

    // Moments go against the member's normal and shear along it, the same convention as the
    // single-case diagrams.
    auto side_of = [&](int m) {
        const Point n = s.normal(m);
        return d == Diagram::moment ? Point{-n.x, -n.y} : n;
    };
    // The sign of the value picks the side by itself. At 0.5 units per value, a moment of 40 lies
    // 20 units against the normal and one of -40 lies 20 units along it.
    auto tip_of = [&](int m, const post::EnvelopeStation& e, int c) {
        const Point b = station_point(s, m, e.station.x);
        const Point side = side_of(m);
        const double o = value(e, c) * scale.units_per_value;
        return Point{b.x + side.x * o, b.y + side.y * o};
    };
    for (int c = 0; c < 2; ++c) {
        Attributes a = {{"class", "envelope"},
                        {"data-curve", kCurves[c].name},
                        {"data-diagram", diagram_word(d)},
                        {"data-scale", data_number(scale.per_cm)},
                        {"data-units-per-value", data_number(scale.units_per_value)},
                        {"fill", "none"},
                        {"stroke", kCurves[c].colour},
                        {"stroke-width", "1.3"}};
        if (*kCurves[c].dash) a.push_back({"stroke-dasharray", kCurves[c].dash});
        s.svg().open_group(a);
        for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= envelopes.size(); ++m) {
            const auto& env = envelopes[static_cast<std::size_t>(m - 1)];
            if (env.empty()) continue;
            std::vector<Point> pts;
            for (const post::EnvelopeStation& e : env) pts.push_back(tip_of(m, e, c));
            const std::vector<Point> kept = thinned(pts, {});
            // The path rises from the member at the first station, follows the curve and comes
            // back down at the last one. It stays open, as nothing is filled.
            PathData p;
            p.move(station_point(s, m, env.front().station.x));
            Point last = station_point(s, m, env.front().station.x);
            // This q is a point and hides the Quantity q above. The stretches are blocked here,
            // for both curves, before the first label looks for a place.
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

    // Labels: each member's largest (of the maximum curve) and smallest (of the minimum curve)
    // with the combination that governs it, never dropped; the picture's largest first.
    s.svg().open_group({{"class", "labels"}, {"font-size", svg_number(kLabelSize)}});
    // Points to one value to be labelled: member, curve and station index k, with the value in the
    // shown unit and its sign kept.
    struct Pick {
        int m = 0, curve = 0;
        std::size_t k = 0;
        double value = 0;
    };
    std::vector<Pick> picks;
    std::size_t top = 0;
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= envelopes.size(); ++m) {
        const auto& env = envelopes[static_cast<std::size_t>(m - 1)];
        for (int c = 0; c < 2 && !env.empty(); ++c) {
            const double sign = c == 0 ? 1 : -1;
            // Multiplying by the sign turns the search for the minimum into one for a maximum. For
            // minimum values 5, -20, -20 the start is 5, the first -20 wins since 20 > -5, and the
            // second does not replace it.
            Pick p{m, c, 0, value(env[0], c)};
            for (std::size_t k = 1; k < env.size(); ++k) {
                const double v = value(env[k], c);
                if (sign * v > sign * p.value) p = {m, c, k, v};
            }
            // Values that show as zero never enter picks, so `top` indexes only labels that will
            // be drawn. The maximum may still be negative: if all values lie below zero, the one
            // nearest zero is labelled.
            if (zero_at(p.value, decimals)) continue;
            picks.push_back(p);
            // The first pick is compared with itself and stays on top. On equal magnitudes the
            // earlier one is kept: 80, -120, 120 gives index 1.
            if (std::fabs(p.value) > std::fabs(picks[top].value)) top = picks.size() - 1;
        }
    }
    auto label = [&](const Pick& p, bool is_top) {
        const auto& e = envelopes[static_cast<std::size_t>(p.m - 1)][p.k];
        const post::Governing& gv = governing(e, p.curve, action);
        const std::string combination = "C" + std::to_string(gv.combination);
        // Only the text drops the sign of a moment. The signed value still goes to the label
        // places, so -84 governed by combination 3 reads 84 with C3 but stands on the side where
        // its ordinate is drawn.
        const double shown = d == Diagram::moment ? std::fabs(p.value) : p.value;
        s.member_label(p.m,
                       ordinate_label_places(s, p.m, e.station.x, p.value * scale.units_per_value,
                                             side_of(p.m)),
                       rounded_text(shown, decimals) + " " + unit + " " + combination, p.value,
                       is_top ? "largest" : "extreme", true,
                       {{"data-curve", kCurves[p.curve].name},
                        {"data-combination", combination},
                        {"data-x", data_number(u.shown(Quantity::length, e.station.x))},
                        {"fill", kCurves[p.curve].colour}});
    };
    // With every value rounding to zero picks is empty and `top` refers to nothing, hence the
    // test. The loop below skips `top` so that it is not labelled twice.
    if (!picks.empty()) label(picks[top], true);
    for (std::size_t i = 0; i < picks.size(); ++i) {
        if (i != top) label(picks[i], false);
    }
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
