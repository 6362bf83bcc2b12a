#include "post/project_stations.h"

namespace kaldex::post {

std::vector<std::vector<StationValues>> case_stations(const ProjectResults& p,
                                                      const CaseResults& c) {
    std::vector<std::vector<StationValues>> out;
    out.reserve(static_cast<std::size_t>(p.geometry.nm()));
    for (int m = 1; m <= p.geometry.nm(); ++m) {
        const MemberState s = member_state(p, c, m);
        out.push_back(station_values(s, member_stations(s)));
    }
    return out;
}

std::vector<Combination> usable_combinations(const ProjectResults& p) {
    std::vector<Combination> out;
    for (const Combination& c : p.combinations) {
        if (combination_usable(c, p)) out.push_back(c);
    }
    return out;
}

std::vector<CombinedMember> combined_stations(const ProjectResults& p,
                                              const std::vector<Combination>& combinations) {
    std::vector<CombinedMember> out(static_cast<std::size_t>(p.geometry.nm()));
    if (combinations.empty()) return out;
    for (int m = 1; m <= p.geometry.nm(); ++m) {
        std::vector<MemberState> cases;
        std::vector<const MemberState*> pointers;
        cases.reserve(p.cases.size());
        for (const CaseResults& c : p.cases) cases.push_back(member_state(p, c, m));
        for (const MemberState& s : cases) pointers.push_back(&s);

        std::vector<MemberState> combined;
        std::vector<std::vector<Station>> lists;
        for (const Combination& comb : combinations) {
            std::vector<float> factors;
            for (const CaseResults& c : p.cases) {
                factors.push_back(comb.factors[static_cast<std::size_t>(c.case_index - 1)]);
            }
            combined.push_back(combined_state(pointers, factors));
            lists.push_back(member_stations(combined.back()));
        }
        CombinedMember& cm = out[static_cast<std::size_t>(m - 1)];
        cm.stations = merged_stations(lists);
        for (const MemberState& s : combined)
            cm.by_combination.push_back(station_values(s, cm.stations));
    }
    return out;
}

}  // namespace kaldex::post
