/*
 * Builds the data of one member's report block. The forces of each used case are combined into an
 * envelope, which is then turned into steel and stirrups station by station when the setup and the
 * section allow it. Lengths, sections and materials are converted to metric units before any
 * design step uses them.
 */
#include "envelope/member_block.h"

#include "common/load_cases.h"
#include "envelope/station_loads.h"

namespace kaldex::envelope {

MemberBlock member_block(const Geometry& g, int m,
                         const std::vector<RectangularSection>& sections_cm, const Envelope& e,
                         bool any_combination, const DesignSetup& setup) {
    const Member& mem = g.member(m);
    MemberBlock block;
    block.member = m;
    block.joint_j = mem.jj;
    block.joint_k = mem.jk;
    block.length = mem.length * setup.units.length;
    // Section numbers count from 1, so a number outside the list leaves b and h at zero and rules
    // out the design below.
    block.rectangular = mem.section >= 1 && mem.section <= static_cast<int>(sections_cm.size());
    if (block.rectangular) {
        block.b = sections_cm[mem.section - 1].b;
        block.h = sections_cm[mem.section - 1].h;
    }
    block.envelope = e;
    if (!any_combination) {
        block.no_combination = true;
        return block;
    }
    const DesignMaterial& mat = setup.material;
    // At least 1 cm must remain between the two covers: with h = 6.5 and cover 3 only 0.5 is left,
    // and the block returns with neither design nor fault.
    if (!setup.design_mode || !block.rectangular || block.h - 2 * mat.cover < 1) return block;
    const SectionSize sec{block.b, block.h - mat.cover};
    block.design_fault = design_fault(mat, sec);
    if (block.design_fault) return block;
    const DesignConstants k = design_constants(mat);
    std::array<StationDesign, kDesignStations> design;
    for (int s = 1; s <= kDesignStations; ++s) {
        StationDesign& d = design[s - 1];
        d.steel = station_steel(e.positive[s - 1], e.negative[s - 1], e.shear[s - 1], sec, mat, k);
        // The steel of this station must be found first, because the stirrups take its largest
        // known value.
        StirrupStation at{e.shear[s - 1], station_position(s, block.length), block.length,
                          d.steel.largest_known()};
        d.stirrups = stirrups(at, sec, mat, setup.units.section);
    }
    block.design = design;
    return block;
}

// Cases after the temperature case move down one slot, so the six cases fill five slots without a
// gap.
int equiv_slot(int case_index) {
    if (case_index == kTemperatureCase) return 0;
    return case_index < kTemperatureCase ? case_index : case_index - 1;
}

DesignSetup design_setup(const EnvelopeData& data, const CaseFlags& flags, const UnitFactors& f) {
    DesignSetup setup;
    // Any letter but E, a blank included, turns the design on.
    setup.design_mode = data.mode != 'E';
    setup.material = {data.fc * f.stress, data.fy * f.stress, data.cover * f.section,
                      flags[kSeismicCase]};
    setup.units = f;
    return setup;
}

std::vector<RectangularSection> sections_in_cm(const Geometry& g, const UnitFactors& f) {
    std::vector<RectangularSection> out;
    for (const RectangularSection& r : g.rectangular)
        out.push_back({r.b * f.section, r.h * f.section});
    return out;
}

MemberBlock designed_member(const Geometry& g, int m,
                            const std::vector<RectangularSection>& sections_cm,
                            const UsedResults& results, const float* equiv,
                            const std::vector<Combination>& usable, const DesignSetup& setup) {
    const UnitFactors& f = setup.units;
    const float length = g.member(m).length * f.length;
    std::array<CaseForces, kCases> forces{};
    for (int c = 0; c < kCases; ++c) {
        if (!results[c]) continue;
        const int slot = equiv_slot(c + 1);
        const float zeros[kStations] = {};
        // Slots count from 1: slot 2 starts at value 10 of the record. The temperature case has no
        // slot and gets zero loads.
        const float* loads = slot == 0 ? zeros : equiv + (slot - 1) * kStations;
        forces[c] = case_forces(results[c]->members[m - 1], loads, length, f);
    }
    return member_block(g, m, sections_cm, envelope(forces, usable), !usable.empty(), setup);
}

}  // namespace kaldex::envelope
