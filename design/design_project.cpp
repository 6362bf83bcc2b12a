/*
 * Runs the whole design of a project, from stored results to a verdict for each member. It first
 * settles what is common to all members: the units, the design data, the usable combinations and
 * whether the frame sways. That choice and the state of the second-order results decide which load
 * sets are used. Then each member asked for is designed as a column or a beam, with deflection
 * checks for beams, and its verdict is kept. Errors of input are thrown before the first member is
 * designed.
 */
#include <algorithm>
#include <cstdio>
#include <ostream>

#include "common/design_inputs.h"
#include "common/errors.h"
#include "common/member_kinds.h"
#include "common/project_files.h"
#include "common/project_settings.h"
#include "common/result_file.h"
#include "design/design_program.h"
#include "design/project_forces.h"
#include "design/second_order_results.h"
#include "post/project_stations.h"

namespace kaldex::design {

namespace {

constexpr const char* kRunSecondOrder =
    "the frame is a sway frame: run kaldex analyse --second-order --stiffness aci first";

// Section numbers count from 1. A number outside the table gives no section, which the caller
// reports as a member not designed. A 30 cm width becomes 300 mm, a 12 in one 304.8 mm.
std::optional<RectangularSection> rectangular(const Geometry& g, int m, const DesignUnits& units) {
    const Member& mem = g.member(m);
    if (mem.section < 1 || mem.section > g.nrs()) return std::nullopt;
    const kaldex::RectangularSection& s =
        g.rectangular.at(static_cast<std::size_t>(mem.section - 1));
    // Sections are entered in centimetres or inches.
    const double mm = units.project() == UnitSystem::metric ? 10 : aci318::kMmPerInch;
    return RectangularSection{s.b * mm, s.h * mm};
}

// An empty list passes, as it stands for the whole frame.
void check_members(const std::vector<int>& members, int nm) {
    for (int m : members)
        if (m < 1 || m > nm)
            throw UnknownMember("--members: " + std::to_string(m) +
                                " is not a member of the frame (1 to " + std::to_string(nm) + ")");
}

// Takes the largest utilisation of all parts but the first status that is not OK, so the order of
// `parts` matters. A beam at 0.9 and OK with a deflection at 1.2 gives 1.2, governed by the
// deflection and with its status.
MemberVerdict joined(const std::vector<MemberVerdict>& parts) {
    MemberVerdict v;
    for (const MemberVerdict& p : parts) {
        v.use(p.utilisation, p.governing.c_str());
        if (v.status == kOk) v.status = p.status;
    }
    return v;
}

}  // namespace

ProjectDesign design_project(const Config& cfg, const DesignOptions& o, std::ostream& notes) {
    const ProjectResults p = read_project_results(cfg);
    const int nm = p.geometry.nm();
    check_members(o.members, nm);
    const UnitSystem system = p.units;
    const DesignUnits units(system, o.units);
    const ProjectSettings settings = read_project_settings(cfg, nm);
    ProjectDesign out;
    out.project = system;
    out.output = units.output();
    out.data = design_data(design_settings(settings.design, system, settings_file(cfg).display),
                           read_envelope_data(cfg), units);
    const std::vector<Combination> combinations = post::usable_combinations(p);
    if (combinations.empty())
        throw DataError(envelope_file(cfg).display +
                        ": no load combination whose cases all have results");

    // The stored second-order results count only while they match the present analysis inputs;
    // otherwise `second` stays empty and the design falls back on first-order moments.
    const StoredResult stored =
        read_result(second_order_file(cfg), input_fingerprint(analysis_inputs(cfg)));
    std::optional<std::vector<SecondOrderSet>> second;
    if (stored.state == ResultState::current)
        second = second_order_results(stored.body, second_order_file(cfg).display);
    out.second_order_moments = second.has_value();
    switch (out.data.frame) {
        case FrameSway::sway:
            out.sway = true;
            out.sway_decided_by = "settings";
            break;
        case FrameSway::non_sway:
            out.sway_decided_by = "settings";
            break;
        case FrameSway::by_stability_index:
            if (second) {
                const double q = frame_stability_index(*second);
                // Q exactly at the limit is still non-sway. The comparison uses the full value,
                // the text only three decimals.
                out.sway = q > aci318::kNonSwayIndex;
                char text[64];
                std::snprintf(text, sizeof text, "stability index Q = %.3f", q);
                out.sway_decided_by = text;
            } else {
                out.sway_decided_by = "no second-order results";
                notes << "KALDEXAC: frame taken as non-sway: without second-order results "
                         "(kaldex analyse --second-order --stiffness aci) its stability index is "
                         "not known\n";
            }
            break;
    }
    // Only a sway frame set in the settings can end here, since the stability index is worked out
    // from second-order results that are then present.
    if (out.sway && !second) throw DataError(kRunSecondOrder);
    if (stored.state == ResultState::stale)
        notes << "KALDEXAC: " << second_order_file(cfg).display << " left out: " << stored.why
              << "\n";
    // Second-order sets are used whenever they exist, for a non-sway frame too, and the columns
    // then take their moments as given, without the magnifier.
    const std::vector<DesignLoadSet> sets =
        second ? second_order_sets(combinations, *second) : first_order_sets(combinations);
    if (sets.empty())
        throw DataError(second_order_file(cfg).display + ": no load combination of ENVELOPE.INF");

    const std::vector<MemberKind> kinds =
        member_kinds(p.geometry, p.limit_angle, settings.member_kinds);
    for (int m = 1; m <= nm; ++m) {
        // An empty list of members means all of them. Designs come out in the frame's order, and a
        // number asked for twice is designed once.
        if (!o.members.empty() &&
            std::find(o.members.begin(), o.members.end(), m) == o.members.end())
            continue;
        MemberDesign md;
        md.member = m;
        md.kind = kinds.at(static_cast<std::size_t>(m - 1));
        md.section = rectangular(p.geometry, m, units);
        if (!md.section) {
            md.verdict.status = "not a rectangular section: not designed";
            out.members.push_back(md);
            continue;
        }
        const MemberForces forces = project_member_forces(p, sets, m, out.data.sustained, units);
        // Every kind other than a column is designed as a beam.
        if (md.kind == MemberKind::column) {
            md.column =
                design_column(out.data, units.code(), *md.section, forces, second.has_value());
            md.verdict = md.column->verdict;
        } else {
            md.beam = design_beam(out.data, units.code(), *md.section, forces);
            std::vector<MemberVerdict> parts{md.beam->verdict};
            // Found from the same sets and member as `forces`, because check_deflection reads the
            // deflections and `forces.x` by one index and the two must line up.
            const std::vector<post::Station> at = design_stations(p, sets, m);
            // The steel provided where the service moments are largest is the steel of the
            // strength design there; the largest of each face stands for it.
            double bottom = 0, top = 0;
            for (const BeamRow& r : md.beam->rows) {
                bottom = std::max(bottom, r.bottom.provided);
                top = std::max(top, r.top.provided);
            }
            const Member& mem = p.geometry.member(m);
            const double ei =
                units.to_rules(Quantity::force, 1) * units.to_rules(Quantity::length, 1) *
                units.to_rules(Quantity::length, 1) * static_cast<double>(p.e) * mem.inertia;
            for (std::size_t k = 0; k < out.data.deflections.size(); ++k) {
                const DeflectionCheck& check = out.data.deflections[k];
                const ServiceForces sf =
                    project_service_forces(p, m, check.factors, out.data.sustained, at, units);
                md.deflections.push_back(check_deflection(
                    out.data, units.code(), *md.section, md.beam->d, forces.length, forces.x, ei,
                    bottom, top, check, static_cast<int>(k + 1), sf));
                // The limit over the ratio found makes 1 the boundary: L/360 allowed and L/450
                // found give 360/450 = 0.8. No deflection has an infinite ratio and gives 0.
                parts.push_back({md.deflections.back().limit / md.deflections.back().span_ratio,
                                 md.deflections.back().status, "deflection (24.2)"});
            }
            // The strength verdict stands first in `parts`, so a beam that fails in both strength
            // and deflection shows the strength rule as its status.
            md.verdict = joined(parts);
        }
        out.members.push_back(md);
    }
    return out;
}

}  // namespace kaldex::design
