/*
 * Computes the envelope design of the frame's beams from results and files already read. The
 * checks run in order: the design data, the station loads, the results of each case the usable
 * combinations need, and the length of the EQUIV.DAT values. The first to fail puts its reason in
 * absent and ends the work. A caller therefore looks at absent before it uses the blocks.
 */
#include "drawings/design_results.h"

#include "common/load_cases.h"
#include "envelope/combinations.h"

namespace kaldex::drawings {

DesignResults design_results(const ProjectResults& p, const DesignFiles& f) {
    DesignResults out;
    if (!f.envelope_data) {
        out.absent = "ENVELOPE.INF holds no design data: enter the design data first.";
        return out;
    }
    if (!f.station_loads) {
        out.absent =
            "EQUIV.DAT is not there: the load integration has not run (Envelopes and Section "
            "Design, load integration), so the envelope design cannot be computed.";
        return out;
    }
    const Geometry& g = p.geometry;
    // unit_factors takes a Config, so a default one is made to carry just the project's unit
    // system.
    Config units;
    units.unit_system = unit_system_record(p.units);
    const envelope::UnitFactors factors = envelope::unit_factors(units);
    const CaseFlags flags = envelope::case_flags(f.case_flags);
    const std::vector<Combination> usable =
        envelope::usable_combinations(combinations_of(f.combinations), flags);
    // Pointers into the project's results, which must outlive their use here. Indices start at 0
    // and case numbers at 1; a case that no combination uses stays null and may lack results.
    envelope::UsedResults used{};
    for (int c = 0; c < kCases; ++c) {
        bool uses = false;
        for (const Combination& u : usable) uses = uses || u.factors[c] != 0;
        if (!uses) continue;
        const CaseResults* r = p.find_case(c + 1);
        if (!r) {
            out.absent = std::string("The combinations use ") + kCaseCodes[c + 1] +
                         ", which has no results: run the analysis.";
            return out;
        }
        used[c] = &r->results;
    }
    out.factors = factors;
    const envelope::DesignSetup setup = envelope::design_setup(f.data, flags, factors);
    out.design_mode = setup.design_mode;
    const std::vector<RectangularSection> sections = envelope::sections_in_cm(g, factors);
    const std::size_t per_member = envelope::kEquivValues;
    // Must precede the loop, whose pointer for member m starts at (m - 1) times per_member and
    // would otherwise run past the end.
    if (f.equiv.size() < static_cast<std::size_t>(g.nm()) * per_member) {
        out.absent = "EQUIV.DAT holds fewer members than the frame: run the load integration.";
        return out;
    }
    for (int m = 1; m <= g.nm(); ++m) {
        if (!envelope::is_beam(g.member(m).cos, f.data.limit_angle)) continue;
        const float* w = f.equiv.data() + static_cast<std::size_t>(m - 1) * per_member;
        out.blocks.push_back(envelope::designed_member(g, m, sections, used, w, usable, setup));
    }
    if (out.blocks.empty()) out.absent = "No member lies within the limit angle of the horizontal.";
    return out;
}

}  // namespace kaldex::drawings
