#include "design/project_forces.h"

#include <cmath>

#include "post/project_stations.h"

namespace kaldex::design {

namespace {

std::vector<post::MemberState> case_states(const ProjectResults& p, int m) {
    std::vector<post::MemberState> out;
    for (const CaseResults& c : p.cases) out.push_back(post::member_state(p, c, m));
    return out;
}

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

bool has_loads(const post::MemberState& s) {
    for (const post::Station& st : post::member_stations(s))
        if (st.kind != post::PointKind::grid && st.kind != post::PointKind::extreme) return true;
    return false;
}

}  // namespace

std::vector<post::Station> design_stations(const ProjectResults& p,
                                           const std::vector<Combination>& combinations, int m) {
    return post::combined_member(p, combinations, m).stations;
}

MemberForces project_member_forces(const ProjectResults& p,
                                   const std::vector<Combination>& combinations, int m,
                                   const std::array<bool, kCases>& sustained,
                                   const DesignUnits& units,
                                   const EndActionsByCombination* second_order) {
    MemberForces f;
    f.member = m;
    const std::vector<post::MemberState> states = case_states(p, m);
    const std::vector<post::Station> at = design_stations(p, combinations, m);
    const double force = units.to_rules(Quantity::force, 1);
    const double moment = units.to_rules(Quantity::moment, 1);
    for (std::size_t k = 0; k < combinations.size(); ++k) {
        post::MemberState s = combined(p, states, factors_of(combinations[k]), nullptr);
        if (second_order && (*second_order)[k]) s.end_actions = *(*second_order)[k];
        const post::MemberState held = combined(p, states, factors_of(combinations[k]), &sustained);
        if (k == 0) {
            f.length = units.to_rules(Quantity::length, s.length);
            for (const post::Station& st : at)
                f.x.push_back(units.to_rules(Quantity::length, st.x));
        }
        f.loads_between_ends = f.loads_between_ends || has_loads(s);
        CombinationForces c;
        c.combination = combinations[k].name();
        for (const post::StationValues& v : post::station_values(s, at)) {
            c.n.push_back(v.n * force);
            c.v.push_back(v.v * force);
            c.m.push_back(v.m * moment);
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
        if (v.empty()) return;
        // Across the member axis, less the straight line between the ends: the chord.
        auto across = [&](const post::StationValues& sv) { return -sv.dx * s.sin + sv.dy * s.cos; };
        const double first = across(v.front()), last = across(v.back());
        for (const post::StationValues& sv : v) {
            const double t = s.length > 0 ? sv.station.x / s.length : 0;
            ms.push_back(sv.m * moment);
            ds.push_back((across(sv) - (first + (last - first) * t)) * length);
        }
    };
    along(combined(p, states, factors, nullptr), out.m, out.deflection);
    along(combined(p, states, factors, &sustained), out.sustained_m, out.sustained_deflection);
    return out;
}

}  // namespace kaldex::design
