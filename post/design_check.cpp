/*
 * Compares two sets of design values for each beam: those the report finds at nine stations from
 * lumped loads, and those of the exact envelope at the same places. It lists each value where the
 * report lies on the unsafe side by more than the tolerance. The unit factors and lumped loads are
 * prepared once for all members, then both sets are worked out and compared member by member. The
 * summary relies on the order in which this pass adds its entries.
 */
#include "post/design_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/load_cases.h"
#include "envelope/combinations.h"
#include "envelope/member_forces.h"
#include "envelope/record_lumping.h"
#include "post/envelopes.h"
#include "post/project_stations.h"

namespace kaldex::post {

const char* design_value_name(DesignValue v) {
    switch (v) {
        case DesignValue::positive_moment:
            return "Mpos";
        case DesignValue::negative_moment:
            return "Mneg";
        case DesignValue::shear:
            return "Vmax";
    }
    return "";
}

namespace {

using envelope::kDesignStations;

// The report's values of one beam at its nine stations, converted back to the project's units.
struct ReportValues {
    envelope::StationValues positive{}, negative{}, shear{};
};

// The report's inputs that do not depend on the member: unit factors, the frame in metric units
// and per analysed case the station loads of every member, lumped from the case's load records
// as the load integration lumps them.
struct ReportSetup {
    envelope::UnitFactors units;
    std::vector<std::vector<envelope::StationLoads>> station_loads;  // as p.cases
};

ReportSetup report_setup(const ProjectResults& p) {
    ReportSetup r;
    // unit_factors takes a whole Config, so this one is made just to carry the project's unit
    // system.
    Config units;
    units.unit_system = unit_system_record(p.units);
    r.units = envelope::unit_factors(units);
    const envelope::IntegrationFrame frame = envelope::integration_frame(p.geometry, r.units);
    for (const CaseResults& c : p.cases) {
        // One entry per member, also for those without load. The temperature case keeps its
        // entries unloaded but is still added below, because report_values finds the loads by the
        // case's position in p.cases.
        std::vector<envelope::StationLoads> loads(static_cast<std::size_t>(p.geometry.nm()),
                                                  envelope::StationLoads{});
        if (c.case_index != kTemperatureCase) {
            for (const LoadGroupRecord& rec : c.load_records) {
                if (!rec.members.empty()) envelope::lump_record(frame, rec, r.units, loads);
            }
        }
        r.station_loads.push_back(std::move(loads));
    }
    return r;
}

// Works in the report's units throughout, from the member's length to the envelope, and converts
// back only at the end so that the values can be set against the exact ones.
ReportValues report_values(const ProjectResults& p, const std::vector<Combination>& combinations,
                           const ReportSetup& r, int m) {
    const envelope::UnitFactors& f = r.units;
    const float length = p.geometry.member(m).length * f.length;
    std::array<envelope::CaseForces, kCases> forces{};
    for (std::size_t i = 0; i < p.cases.size(); ++i) {
        const CaseResults& c = p.cases[i];
        // Two different indexes meet here: the forces go to the slot of the case's own number,
        // while the station loads follow the position in p.cases. With only cases 1 and 3
        // analysed, the second one fills slot 2 from station_loads[1], and slot 1 keeps its
        // default.
        forces[static_cast<std::size_t>(c.case_index - 1)] = envelope::case_forces(
            c.results.members.at(static_cast<std::size_t>(m - 1)),
            r.station_loads[i][static_cast<std::size_t>(m - 1)].data(), length, f);
    }
    const envelope::Envelope e = envelope::envelope(forces, combinations);
    ReportValues out;
    for (int s = 0; s < kDesignStations; ++s) {
        // A moment was scaled by both the force and the length factor, a shear by the force factor
        // alone.
        out.positive[s] = e.positive[s] / (f.force * f.length);
        out.negative[s] = e.negative[s] / (f.force * f.length);
        out.shear[s] = e.shear[s] / f.force;
    }
    return out;
}

// The exact envelope of one member at its own stations and at both sides of the nine design
// stations.
struct ExactMember {
    std::vector<float> design_x;  // the nine stations
    std::vector<EnvelopeStation> envelope;
};

ExactMember exact_member(const ProjectResults& p, const std::vector<Combination>& combinations,
                         int m) {
    ExactMember out;
    const float length = member_axes<float>(p.geometry, m).length;  // as member_state has it
    std::vector<Station> design;
    for (int s = 1; s <= kDesignStations; ++s) {
        // The stations lie at eighths of the length, counted from 1: on a member 6 long, station 3
        // is at 6 * 2 / 8 = 1.5 and station 9 at the end itself.
        const float x = s == kDesignStations
                            ? length
                            : static_cast<float>(static_cast<double>(length) * (s - 1) / 8);
        out.design_x.push_back(x);
        // The same place is entered twice, once for each side, so that a shear that jumps there
        // shows both of its values.
        design.push_back({x, PointKind::grid, false});
        design.push_back({x, PointKind::grid, true});
    }
    std::vector<int> numbers;
    for (const Combination& comb : combinations) numbers.push_back(comb.number);
    out.envelope =
        member_envelope(combined_member(p, combinations, m, design).by_combination, numbers);
    return out;
}

// The exact design values at one station: the extremes over both sides of it.
struct ExactAt {
    Governing positive{}, negative{}, shear{};
};

// Both moments start from the default Governing and are replaced only by a more extreme value, so
// a side that nothing exceeds keeps that default.
ExactAt exact_at(const std::vector<EnvelopeStation>& envelope, float x) {
    ExactAt a;
    for (const EnvelopeStation& e : envelope) {
        // Equality without a tolerance works because x is the very float that was put into the
        // design stations, not one computed again.
        if (e.station.x != x) continue;
        if (e.max[kM].value > a.positive.value) a.positive = e.max[kM];
        if (e.min[kM].value < a.negative.value) a.negative = e.min[kM];
        // The shear is judged by size alone: with a maximum of 30 and a minimum of -45 the result
        // is 45, together with the combination that gave the minimum.
        for (const Governing& g : {e.max[kV], e.min[kV]}) {
            if (std::fabs(g.value) > a.shear.value) {
                a.shear = g;
                a.shear.value = std::fabs(g.value);
            }
        }
    }
    return a;
}

void check_member(const ProjectResults& p, const std::vector<Combination>& combinations,
                  const ReportSetup& setup, int m, std::vector<DesignShortfall>& out) {
    const ExactMember exact = exact_member(p, combinations, m);
    const ReportValues report = report_values(p, combinations, setup, m);
    // The largest exact moment and shear anywhere along the member, not just at the nine stations,
    // are the scale for every shortfall. A small difference near a point of zero moment therefore
    // does not turn into a huge percentage.
    float largest_m = 0, largest_v = 0;
    for (const EnvelopeStation& e : exact.envelope) {
        largest_m = std::max({largest_m, std::fabs(e.max[kM].value), std::fabs(e.min[kM].value)});
        largest_v = std::max({largest_v, std::fabs(e.max[kV].value), std::fabs(e.min[kV].value)});
    }
    for (int s = 1; s <= kDesignStations; ++s) {
        const float x = exact.design_x[static_cast<std::size_t>(s - 1)];
        const ExactAt a = exact_at(exact.envelope, x);
        const std::size_t i = static_cast<std::size_t>(s - 1);
        // How far the report's value lies on the unsafe side of the exact one.
        const std::pair<DesignValue, std::pair<float, float>> values[] = {
            {DesignValue::positive_moment, {report.positive[i], a.positive.value}},
            {DesignValue::negative_moment, {report.negative[i], a.negative.value}},
            {DesignValue::shear, {report.shear[i], a.shear.value}}};
        for (const auto& [kind, pair] : values) {
            const auto [reported, exact_value] = pair;
            const float largest = kind == DesignValue::shear ? largest_v : largest_m;
            // Positive means unsafe for all three kinds. A positive moment reported as 80 against
            // an exact 100 is short by 100 - 80 = 20; a negative one reported as -80 against -100
            // is short by -80 + 100 = 20. If the member's largest moment is 200, either is entered
            // as 10 percent.
            const double short_by = kind == DesignValue::negative_moment
                                        ? double(reported) - exact_value
                                        : double(exact_value) - reported;
            // The first test also keeps the division below from a zero scale. A report on the safe
            // side gives a negative shortfall and is dropped here too.
            if (largest <= 0 || short_by <= kDesignShortfallTolerance * largest) continue;
            const Governing& g = kind == DesignValue::positive_moment   ? a.positive
                                 : kind == DesignValue::negative_moment ? a.negative
                                                                        : a.shear;
            out.push_back({m, s, x, kind, reported, exact_value, g.combination, largest,
                           static_cast<float>(100 * short_by / largest)});
        }
    }
}

}  // namespace

// The list comes out ordered by member and then by station. Without usable combinations or
// analysed cases it is empty because nothing was compared, which looks the same as a check that
// found no shortfall.
std::vector<DesignShortfall> design_check(const ProjectResults& p) {
    std::vector<DesignShortfall> out;
    const std::vector<Combination> combinations = usable_combinations(p);
    if (combinations.empty() || p.cases.empty()) return out;
    const ReportSetup setup = report_setup(p);
    for (int m = 1; m <= p.geometry.nm(); ++m) {
        // Only beams are checked, as told by the member's cosine and the project's limit angle;
        // other members never appear in the list.
        if (!envelope::is_beam(p.geometry.member(m).cos, p.limit_angle)) continue;
        check_member(p, combinations, setup, m, out);
    }
    return out;
}

DesignCheckSummary design_check_summary(const std::vector<DesignShortfall>& shortfalls) {
    DesignCheckSummary s;
    std::pair<int, int> previous{0, 0};
    for (const DesignShortfall& d : shortfalls) {
        // One station can have up to three entries, one per kind, and they stand next to each
        // other, so comparing with the previous entry counts each section once. Entries at (2, 5),
        // (2, 5) and (2, 6) make two sections. The starting pair of zeros matches no entry, since
        // members and stations count from 1. A list in another order could count a section twice.
        if (std::pair{d.member, d.station} != previous) ++s.sections;
        previous = {d.member, d.station};
        s.largest_percent = std::max(s.largest_percent, d.percent);
    }
    return s;
}

}  // namespace kaldex::post
