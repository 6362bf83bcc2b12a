/*
 * Designs a beam station by station. The largest sagging and hogging moments over the combinations
 * size the steel of both faces, whole bars are chosen, and the strengths of the section with those
 * bars are found once for the station. Each combination is then checked against them in flexure
 * and shear, giving one row and feeding the verdict. Steel must be settled before the checks,
 * since both flexure and the shear steel ratio use the provided area and not the required one.
 */
#include "design/beam_design.h"

#include <algorithm>
#include <cmath>

#include "design/aci318/flexure.h"
#include "design/aci318/section_strength.h"
#include "design/aci318/shear.h"

namespace kaldex::design {

namespace {

using namespace aci318;

// The steel a face needs for its largest moment: with As,min (9.6.1.2) unless the steel
// provided for strength is a third more than required (9.6.1.3).
double face_requirement(double for_moment, double minimum, bool in_tension) {
    if (!in_tension) return 0;
    // With 300 mm² for the moment and a minimum of 500, the face gets 400; with 600 for the
    // moment, it gets 600.
    return std::max(for_moment, std::min(minimum, 4.0 / 3.0 * for_moment));
}

struct StationSteel {
    FaceSteel top, bottom;
    bool possible = true;
};

// The stirrup spacing set out on site: the code's spacing rounded down to a whole step (25 mm,
// or 1 in in US units), so that the stirrups chosen hold a little more than the demand and the
// beam's use in shear tells how near it is; a spacing below one step is kept as it is.
double practical_spacing(CodeUnits code, double spacing) {
    const double step = code_length(code, 25, 1);
    // A spacing of 187 mm becomes 175; the small term keeps an exact multiple from dropping a
    // whole step through rounding error.
    const double rounded = std::floor(spacing / step + 1e-9) * step;
    return rounded >= step ? rounded : spacing;
}

void provide(FaceSteel& face, const Bar& bar) {
    face.bars = bars_for_area(bar, face.required, 2);
    face.provided = face.bars * bar.area;
}

std::string first_fault(const std::vector<std::pair<bool, const char*>>& rules) {
    // The first failing rule gives the text, so the order of the list is the order of priority.
    for (const auto& [fails, text] : rules)
        if (fails) return text;
    return kOk;
}

}  // namespace

BeamDesign design_beam(const DesignData& data, CodeUnits code, const RectangularSection& s,
                       const MemberForces& f) {
    BeamDesign out;
    // Distance from a face to the centre of its bars. It serves both faces, so it is also the
    // depth of the compression steel.
    const double cover = data.clear_cover + data.stirrup.diameter + data.bar.diameter / 2;
    const double d = s.h - cover;
    out.d = d;
    const Materials mat{data.fc, data.fy};
    const double as_min = minimum_steel(code, mat, s.b, d);
    const double least_spacing = least_beam_spacing(code, data.bar, data.aggregate);
    const double ag = s.b * s.h;
    for (std::size_t i = 0; i < f.x.size(); ++i) {
        // Starting from zero leaves a face at zero when no combination puts it in tension.
        double positive = 0, negative = 0;
        for (const CombinationForces& c : f.combinations) {
            positive = std::max(positive, c.m[i]);
            negative = std::max(negative, -c.m[i]);
        }
        // Sagging puts the bottom in tension, hogging the top; compression steel a moment needs
        // goes to the other face.
        const RequiredSteel bottom = required_steel(code, mat, s.b, d, cover, positive);
        const RequiredSteel top = required_steel(code, mat, s.b, d, cover, negative);
        StationSteel st;
        st.possible = bottom.possible && top.possible;
        // The same bars serve as tension steel under one sign of moment and compression steel
        // under the other, so the larger need governs, not the sum.
        st.bottom.required =
            std::max(face_requirement(bottom.as, as_min, positive > 0), top.as_compression);
        st.top.required =
            std::max(face_requirement(top.as, as_min, negative > 0), bottom.as_compression);
        provide(st.top, data.bar);
        provide(st.bottom, data.bar);
        // The fuller face decides, as both have the same width and bar size.
        const bool fits =
            clear_spacing(s.b, data.clear_cover, data.stirrup.diameter, data.bar,
                          std::max(st.top.bars, st.bottom.bars)) >= least_spacing - 1e-9;
        ReinforcedSection section{
            s.b, s.h, {{cover, st.top.provided}, {d, st.bottom.provided}}, data.fc, data.fy};
        // Bars of both faces count here, whichever is in tension; turning the section puts the
        // bottom face at depth 0 for hogging.
        const SectionForces sagging = bending_strength(code, section);
        const SectionForces hogging = bending_strength(code, turned(section));
        for (const CombinationForces& c : f.combinations) {
            BeamRow r;
            r.x = f.x[i];
            r.combination = c.combination;
            r.mu = c.m[i];
            r.vu = c.v[i];
            // The design functions take compression as positive, the opposite of the member
            // forces.
            r.nu = -c.n[i];
            r.top = st.top;
            r.bottom = st.bottom;
            const SectionForces& strength = r.mu >= 0 ? sagging : hogging;
            r.phi_mn = strength.phi * strength.mn;
            const double tension_steel = r.mu >= 0 ? st.bottom.provided : st.top.provided;
            // Filled by position, so the order must follow the fields of ShearSection; the steel
            // ratio uses the face this combination puts in tension.
            const ShearSection shear{s.b,
                                     d,
                                     ag,
                                     data.fc,
                                     data.lambda,
                                     data.fyt,
                                     2 * data.stirrup.area,
                                     tension_steel / (s.b * d)};
            const ShearDesign sd = design_shear(code, shear, r.vu, r.nu);
            r.phi_vc = sd.phi_vc;
            r.spacing = practical_spacing(code, sd.spacing);
            r.stirrups_needed = sd.stirrups_needed;
            // Worked out again from the rounded spacing, so the utilisation reflects the stirrups
            // as set out.
            const double phi_vn =
                sd.phi_vc + kShearPhi * 2 * data.stirrup.area * data.fyt * d / r.spacing;
            const double in_flexure = std::abs(r.mu) / r.phi_mn, in_shear = std::abs(r.vu) / phi_vn;
            r.utilisation = std::max(in_flexure, in_shear);
            r.status = first_fault({
                {r.nu > 0.1 * data.fc * ag, "Pu above 0.1 f'c Ag: design as a column (9.3.3.1)"},
                {!st.possible, "section too small for flexure (9.3.3.1)"},
                {std::abs(r.mu) > r.phi_mn * (1 + 1e-9), "flexure: Mu above phi Mn (22.2)"},
                {!fits, "bars do not fit in one layer (25.2.1)"},
                {sd.status == ShearStatus::section_too_small,
                 "section too small for shear (22.5.1.2)"},
            });
            // The verdict keeps the first failure met, by station and then by combination; later
            // ones show only in their rows.
            if (r.status != kOk && out.verdict.status == kOk) out.verdict.status = r.status;
            out.verdict.use(in_flexure, "flexure (22.2)");
            out.verdict.use(in_shear, "shear (22.5)");
            out.rows.push_back(r);
        }
    }
    return out;
}

}  // namespace kaldex::design
