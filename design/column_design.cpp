/*
 * Designs a rectangular column in one pass over its load combinations. Each combination's station
 * forces become rows of compression and moment size, with one more row for a slender column's
 * magnified moment. The rows of every combination are gathered before any bars are tried, because
 * a trial set of bars passes only if its interaction diagram holds them all. The ties come first,
 * since their diameter sets where the bars lie and whether they fit. The chosen bars then give the
 * final diagram, from which each row gets its strength, utilisation and status, and the rows
 * together give the verdict.
 */
#include "design/column_design.h"

#include <algorithm>
#include <cmath>

#include "design/aci318/code_units.h"

namespace kaldex::design {

namespace {

using namespace aci318;

// Shares of the gross area b·h: a 400 × 400 mm column takes from 1600 to 12800 mm² of steel.
constexpr double kLeastRatio = 0.01, kLargestRatio = 0.08;  // 10.6.1.1

// The corner bars belong to `per_face`, so {3, 1} is 2·3 + 2·1 = 8 bars.
int bar_count(const ColumnBars& b) {
    return 2 * b.per_face + 2 * b.side;
}

// The demands of one combination: every station, the ends named, and for a slender column the
// magnified moment with the largest compression.
std::vector<ColumnRow> demands(const DesignData& data, CodeUnits code, const RectangularSection& s,
                               const MemberForces& f, const CombinationForces& c, bool as_given,
                               Magnification* magnified) {
    std::vector<ColumnRow> rows;
    for (std::size_t i = 0; i < f.x.size(); ++i) {
        ColumnRow r;
        // Exact comparison works here because the ends are values of the same vector; a second
        // station at an end's x is named as that end too.
        r.position = f.x[i] == f.x.front()  ? ColumnPosition::end_j
                     : f.x[i] == f.x.back() ? ColumnPosition::end_k
                                            : ColumnPosition::along;
        r.x = f.x[i];
        r.combination = c.combination;
        // The analysis forces are positive in tension and the rows in compression, hence the
        // change of sign.
        r.pu = -c.n[i];
        // The sign can go because the bars lie symmetrically about mid-depth, so the section is
        // equally strong both ways.
        r.mu = std::abs(c.m[i]);
        // Both sides of a point where nothing jumps under this set are one demand.
        if (!rows.empty() && rows.back().x == r.x && rows.back().pu == r.pu &&
            rows.back().mu == r.mu)
            continue;
        rows.push_back(r);
    }
    // Returning here leaves `magnified` untouched, and the test for no rows guards the front() and
    // back() below.
    if (as_given || rows.empty()) return rows;
    const double pu = std::max(rows.front().pu, rows.back().pu);
    const double sustained = std::max(-c.sustained_n.front(), -c.sustained_n.back());
    // The last value is the sustained share of the compression: 600 kN of 1000 kN gives 0.6. It is
    // held within 0 to 1, and is 0 without compression, which also avoids dividing by zero.
    MagnifierInput in{pu,
                      f.length,
                      s.b,
                      s.h,
                      concrete_modulus(code, data.fc),
                      pu > 0 ? std::clamp(sustained / pu, 0.0, 1.0) : 0};
    const Magnification m =
        non_sway_magnifier(code, in, {c.m.front(), c.m.back(), f.loads_between_ends});
    *magnified = m;
    // This row is added to the station rows, not put in their place. Its moment may be infinite,
    // which design_column reports as Pu beyond 0.75 Pc.
    if (m.slender && pu > 0) {
        ColumnRow r;
        r.position = ColumnPosition::magnified;
        r.x = std::abs(c.m.front()) >= std::abs(c.m.back()) ? f.x.front() : f.x.back();
        r.combination = c.combination;
        r.pu = pu;
        r.mu = m.mc;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

const char* position_name(ColumnPosition p) {
    switch (p) {
        case ColumnPosition::end_j:
            return "J";
        case ColumnPosition::along:
            return "along";
        case ColumnPosition::end_k:
            return "K";
        case ColumnPosition::magnified:
            return "magnified";
    }
    return "";
}

// Layers run from one face to the other. With 40 mm cover, 10 mm ties and 19 mm bars the first is
// at 40 + 10 + 9.5 = 59.5 mm; for h = 400 and one side bar the middle layer is at 59.5 + 281·1/2 =
// 200 mm.
ReinforcedSection column_section(const DesignData& data, const RectangularSection& s,
                                 const ColumnBars& bars, double tie_diameter) {
    const double edge = data.clear_cover + tie_diameter + data.bar.diameter / 2;
    ReinforcedSection r{s.b, s.h, {}, data.fc, data.fy};
    r.steel.push_back({edge, bars.per_face * data.bar.area});
    for (int i = 1; i <= bars.side; ++i)
        r.steel.push_back({edge + (s.h - 2 * edge) * i / (bars.side + 1), 2 * data.bar.area});
    r.steel.push_back({s.h - edge, bars.per_face * data.bar.area});
    return r;
}

ColumnDesign design_column(const DesignData& data, CodeUnits code, const RectangularSection& s,
                           const MemberForces& f, bool as_given) {
    ColumnDesign out;
    out.moments_as_given = as_given;
    out.ties = column_ties(code, data.bar, std::min(s.b, s.h));
    const double ag = s.b * s.h;
    std::vector<ColumnRow> rows;
    for (const CombinationForces& c : f.combinations) {
        Magnification m;
        for (ColumnRow& r : demands(data, code, s, f, c, as_given, &m)) rows.push_back(r);
        // Pushed for short columns too, so the entries stay in step with the combinations.
        if (!as_given) out.magnification.push_back(m);
    }
    const double least = least_column_spacing(code, data.bar, data.aggregate);
    auto fits = [&](const ColumnBars& b) {
        const double face_spacing =
            clear_spacing(s.b, data.clear_cover, out.ties.bar.diameter, data.bar, b.per_face);
        // A side face also holds the two corner bars, so its spacing is found for `side` + 2 bars.
        const double side_spacing =
            clear_spacing(s.h, data.clear_cover, out.ties.bar.diameter, data.bar, b.side + 2);
        return face_spacing >= least - 1e-9 && side_spacing >= least - 1e-9;
    };
    // A demand with an infinite moment fails whatever the bars, and is caught before the ray is
    // worked out.
    auto holds = [&](const InteractionDiagram& d) {
        for (const ColumnRow& r : rows)
            if (!std::isfinite(r.mu) || strength_on_ray(d, r.pu, r.mu).utilisation > 1)
                return false;
        return true;
    };
    // The bars: as given, or two more at a time (one on each face) from the least that makes
    // 1 % until every demand is held.
    bool found = true;
    if (data.column_bars) {
        out.bars = *data.column_bars;
    } else {
        found = false;
        // Steel only grows with n, so the first n that holds is the least. For 400 × 400 mm and
        // bars of 284 mm², n = 2 gives 1136 mm² and is skipped as under 1 %, and n = 3 with 1704
        // mm² is the first one tried.
        for (int n = 2; 2 * n * data.bar.area <= kLargestRatio * ag && fits({n, 0}); ++n) {
            // Stored before the tests, so a search that fails still leaves its largest arrangement
            // for the diagram and the rows.
            out.bars = {n, 0};
            if (2 * n * data.bar.area < kLeastRatio * ag) continue;
            if (holds(interaction_diagram(
                    code, column_section(data, s, out.bars, out.ties.bar.diameter)))) {
                found = true;
                break;
            }
        }
        // The loop never ran its body: even two bars a face do not fit or exceed 8 %. Two a face
        // still give a section to draw a diagram for.
        if (out.bars.per_face == 0) out.bars = {2, 0};
    }
    out.ratio = bar_count(out.bars) * data.bar.area / ag;
    out.diagram =
        interaction_diagram(code, column_section(data, s, out.bars, out.ties.bar.diameter));
    const bool ratio_ok = out.ratio >= kLeastRatio - 1e-12 && out.ratio <= kLargestRatio + 1e-12;
    for (ColumnRow& r : rows) {
        const RayStrength st =
            std::isfinite(r.mu) ? strength_on_ray(out.diagram, r.pu, r.mu) : RayStrength{};
        r.phi_pn = st.phi_pn;
        r.phi_mn = st.phi_mn;
        r.utilisation = std::isfinite(r.mu) ? st.utilisation : INFINITY;
        r.status = kOk;
        // The first rule that matches names the row, so the order matters: an infinite moment also
        // makes the search fail, and tested later it would be reported as a want of bars.
        if (!std::isfinite(r.mu)) {
            r.status = "Pu beyond 0.75 Pc: no moment magnifier (6.6.4.5)";
        } else if (!found) {
            r.status = "no bars of 1 % to 8 % hold the demands (10.6.1.1)";
        } else if (!ratio_ok) {
            r.status = "bar ratio outside 1 % to 8 % (10.6.1.1)";
        } else if (!fits(out.bars)) {
            r.status = "bars do not fit the faces (25.2.3)";
        } else if (r.utilisation > 1) {
            r.status = "demand outside the interaction diagram (22.4)";
        }
        // The status keeps the first failing row while the utilisation follows the largest, so the
        // two may come from different rows.
        if (r.status != kOk && out.verdict.status == kOk) out.verdict.status = r.status;
        out.verdict.use(r.utilisation, r.position == ColumnPosition::magnified
                                           ? "magnified moment (6.6.4.5)"
                                           : "axial force and moment (22.4)");
    }
    out.rows = std::move(rows);
    return out;
}

}  // namespace kaldex::design
