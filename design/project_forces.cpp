/*
 * Gathers one member's forces and deflections from the station layer and scales them for the
 * rules. Both public force functions build the member's state for each load case, combine those
 * states with factors and read values at a list of stations. A second-order set also replaces the
 * end actions and adds the moment of the axial force on the bent member. The states stay in
 * project units, and conversion happens as results are stored.
 */
#include "design/project_forces.h"

#include <algorithm>
#include <cmath>

#include "post/project_stations.h"

namespace kaldex::design {

namespace {

std::vector<post::MemberState> case_states(const ProjectResults& p, int m) {
    std::vector<post::MemberState> out;
    for (const CaseResults& c : p.cases) out.push_back(post::member_state(p, c, m));
    return out;
}

// states[i] must belong to p.cases[i], as case_states builds them. Factors go by case number
// instead: a case with case_index 3 takes factors[2] wherever it stands in the list. A case left
// out by `only` gets the factor zero and keeps its place, so states and factors stay paired.
post::MemberState combined(const ProjectResults& p, const std::vector<post::MemberState>& states,
                           const std::array<double, kCases>& factors,
                           const std::array<bool, kCases>* only) {
    std::vector<const post::MemberState*> pointers;
    std::vector<float> f;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::size_t c = static_cast<std::size_t>(p.cases[i].case_index - 1);
        pointers.push_back(&states[i]);
        f.push_back(only && !(*only)[c] ? 0.0f : static_cast<float>(factors[c]));
    }
    return post::combined_state(pointers, f);
}

std::array<double, kCases> factors_of(const Combination& c) {
    std::array<double, kCases> f{};
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = c.factors[i];
    return f;
}

// Stations that are neither grid points nor extremes are taken as the sign of a load between the
// ends.
bool has_loads(const post::MemberState& s) {
    for (const post::Station& st : post::member_stations(s))
        if (st.kind != post::PointKind::grid && st.kind != post::PointKind::extreme) return true;
    return false;
}

std::vector<Combination> combinations_of(const std::vector<DesignLoadSet>& sets) {
    std::vector<Combination> out;
    for (const DesignLoadSet& s : sets) out.push_back(s.combination);
    return out;
}

// The second-order moments less the moments by statics from the same end actions and loads, at
// the second-order analysis's own points, carried to `x` along straight lines between them: the
// moment of the axial force on the member's own deflection, which has no jumps.
std::vector<double> member_curvature_moments(const post::MemberState& s,
                                             const std::vector<MomentAt>& along,
                                             const std::vector<double>& x) {
    std::vector<post::Station> at;
    for (const MomentAt& a : along)
        at.push_back({static_cast<float>(a.x), post::PointKind::grid, true});
    std::vector<double> diff;
    // Statics are evaluated at exactly the analysis's own points, so index i means the same place
    // in both lists and the subtraction needs no interpolation.
    const std::vector<post::StationValues> statics = post::station_values(s, at);
    for (std::size_t i = 0; i < along.size(); ++i) diff.push_back(along[i].m - statics[i].m);
    std::vector<double> out;
    for (double xi : x) {
        if (along.empty()) {
            out.push_back(0);
            continue;
        }
        // Finds the segment that holds xi. With points at 0, 2 and 4, differences 0, 3 and 0, and
        // xi = 3, k stops at 1, t is 0.5 and the result is 1.5.
        std::size_t k = 0;
        while (k + 1 < along.size() && along[k + 1].x < xi) ++k;
        // Beyond the last point, or with a single point, the last difference holds. Two points at
        // the same x would make the division below divide by zero.
        if (k + 1 >= along.size() || along[k + 1].x == along[k].x) {
            out.push_back(diff[k]);
            continue;
        }
        // The clamp holds the first difference for an xi before the first point.
        const double t = std::clamp((xi - along[k].x) / (along[k + 1].x - along[k].x), 0.0, 1.0);
        out.push_back(diff[k] + (diff[k + 1] - diff[k]) * t);
    }
    return out;
}

}  // namespace

std::vector<DesignLoadSet> first_order_sets(const std::vector<Combination>& combinations) {
    std::vector<DesignLoadSet> out;
    for (const Combination& c : combinations) out.push_back({c, c.name(), nullptr});
    return out;
}

// The result follows the order of `sets`, and a set whose combination number is not in
// `combinations` drops out. Each entry points into `sets`, which must therefore outlive the result
// and not be resized meanwhile.
std::vector<DesignLoadSet> second_order_sets(const std::vector<Combination>& combinations,
                                             const std::vector<SecondOrderSet>& sets) {
    std::vector<DesignLoadSet> out;
    for (const SecondOrderSet& s : sets)
        for (const Combination& c : combinations)
            if (c.number == s.combination) out.push_back({c, s.name, &s});
    return out;
}

std::vector<post::Station> design_stations(const ProjectResults& p,
                                           const std::vector<DesignLoadSet>& sets, int m) {
    return post::combined_member(p, combinations_of(sets), m).stations;
}

MemberForces project_member_forces(const ProjectResults& p, const std::vector<DesignLoadSet>& sets,
                                   int m, const std::array<bool, kCases>& sustained,
                                   const DesignUnits& units) {
    MemberForces f;
    f.member = m;
    // The case states do not depend on the load set, so they are built once and reused with each
    // set's factors.
    const std::vector<post::MemberState> states = case_states(p, m);
    const std::vector<post::Station> at = design_stations(p, sets, m);
    const double force = units.to_rules(Quantity::force, 1);
    const double moment = units.to_rules(Quantity::moment, 1);
    std::vector<double> x_project;
    for (const post::Station& st : at) {
        x_project.push_back(st.x);
        f.x.push_back(units.to_rules(Quantity::length, st.x));
    }
    for (const DesignLoadSet& set : sets) {
        post::MemberState s = combined(p, states, factors_of(set.combination), nullptr);
        f.length = units.to_rules(Quantity::length, s.length);
        std::vector<double> extra(at.size(), 0.0);
        if (set.second) {
            // Members count from 1, the vectors from 0. The end actions must be replaced before
            // the call below: it subtracts statics from these same actions, so that only the P-δ
            // part remains in `extra`. A result with too few members makes at() throw.
            const std::size_t i = static_cast<std::size_t>(m - 1);
            s.end_actions = set.second->end_actions.at(i);
            extra = member_curvature_moments(s, set.second->moments.at(i), x_project);
        }
        // Combined afresh from the case states, so the sustained axial force keeps first-order end
        // actions even in a second-order set.
        const post::MemberState held = combined(p, states, factors_of(set.combination), &sustained);
        f.loads_between_ends = f.loads_between_ends || has_loads(s);
        CombinationForces c;
        c.combination = set.name;
        const std::vector<post::StationValues> values = post::station_values(s, at);
        for (std::size_t k = 0; k < values.size(); ++k) {
            c.n.push_back(values[k].n * force);
            c.v.push_back(values[k].v * force);
            // For a first-order set `extra` is all zeros and the moment is that of statics alone.
            c.m.push_back((values[k].m + extra[k]) * moment);
        }
        for (const post::StationValues& v : post::station_values(held, at))
            c.sustained_n.push_back(v.n * force);
        f.combinations.push_back(std::move(c));
    }
    return f;
}

ServiceForces project_service_forces(const ProjectResults& p, int m,
                                     const std::array<double, kCases>& factors,
                                     const std::array<bool, kCases>& sustained,
                                     const std::vector<post::Station>& at,
                                     const DesignUnits& units) {
    ServiceForces out;
    const std::vector<post::MemberState> states = case_states(p, m);
    const double moment = units.to_rules(Quantity::moment, 1);
    const double length = units.to_rules(Quantity::length, 1);
    auto along = [&](const post::MemberState& s, std::vector<double>& ms, std::vector<double>& ds) {
        const std::vector<post::StationValues> v = post::station_values(s, at);
        // Without stations there is no front or back to read, and the output vectors stay empty.
        if (v.empty()) return;
        // Across the member axis, less the straight line between the ends: the chord.
        auto across = [&](const post::StationValues& sv) { return -sv.dx * s.sin + sv.dy * s.cos; };
        // Ends moved by 0.002 and 0.004 m put the chord at 0.003 m at midspan. A midspan movement
        // of 0.008 m then counts as 0.005 m, stored as 5 mm. Both ends come out as zero.
        const double first = across(v.front()), last = across(v.back());
        for (const post::StationValues& sv : v) {
            const double t = s.length > 0 ? sv.station.x / s.length : 0;
            ms.push_back(sv.m * moment);
            ds.push_back((across(sv) - (first + (last - first) * t)) * length);
        }
    };
    // The same factors serve both calls; the second only zeroes the cases that are not sustained.
    along(combined(p, states, factors, nullptr), out.m, out.deflection);
    along(combined(p, states, factors, &sustained), out.sustained_m, out.sustained_deflection);
    return out;
}

}  // namespace kaldex::design
