/*
 * Applies the single-member station functions across a project, either case by case or for load
 * combinations. For combinations, each member's case states are superposed first, then the
 * stations of all the combined states are merged, and only then are values computed, so that entry
 * i means the same station in every combination.
 */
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

CombinedMember combined_member(const ProjectResults& p,
                               const std::vector<Combination>& combinations, int m,
                               const std::vector<Station>& also) {
    CombinedMember cm;
    if (combinations.empty()) return cm;
    std::vector<MemberState> cases;
    std::vector<const MemberState*> pointers;
    cases.reserve(p.cases.size());
    for (const CaseResults& c : p.cases) cases.push_back(member_state(p, c, m));
    // Pointers are taken in a second loop, once cases has stopped growing, because growth could
    // move the states they point to.
    for (const MemberState& s : cases) pointers.push_back(&s);

    std::vector<MemberState> combined;
    // The caller's extra stations enter as one more list, so they are merged and stripped of
    // duplicates like the rest.
    std::vector<std::vector<Station>> lists{also};
    for (const Combination& comb : combinations) {
        std::vector<float> factors;
        for (const CaseResults& c : p.cases) {
            // Factors are stored by case number less 1 but passed on in the order of p.cases, to
            // line up with pointers.
            factors.push_back(comb.factors[static_cast<std::size_t>(c.case_index - 1)]);
        }
        combined.push_back(combined_state(pointers, factors));
        // Stations are found on the combined state, since its points of zero shear are generally
        // not those of the single cases.
        lists.push_back(member_stations(combined.back()));
    }
    cm.stations = merged_stations(lists);
    for (const MemberState& s : combined) {
        cm.by_combination.push_back(station_values(s, cm.stations));
    }
    return cm;
}

std::vector<CombinedMember> combined_stations(const ProjectResults& p,
                                              const std::vector<Combination>& combinations) {
    std::vector<CombinedMember> out;
    out.reserve(static_cast<std::size_t>(p.geometry.nm()));
    for (int m = 1; m <= p.geometry.nm(); ++m) out.push_back(combined_member(p, combinations, m));
    return out;
}

}  // namespace kaldex::post
