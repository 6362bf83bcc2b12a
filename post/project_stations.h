#pragma once
// The station layer over a whole project: station values of every member for a case or a
// combination, and the per-member stations that combinations and envelopes share.
#include <vector>

#include "common/project_results.h"
#include "post/envelopes.h"
#include "post/stations.h"

namespace kaldex::post {

// Values of member m at its own stations, for every member (index m-1) of one case.
std::vector<std::vector<StationValues>> case_stations(const ProjectResults& p,
                                                      const CaseResults& c);

// The combinations that enter the combined tables: those whose cases all have results.
std::vector<Combination> usable_combinations(const ProjectResults& p);

// Per member (index m-1), the values of every usable combination (in their order) at stations
// common to them all: the grid and the special points of every combination.
struct CombinedMember {
    std::vector<Station> stations;
    std::vector<std::vector<StationValues>> by_combination;
};
std::vector<CombinedMember> combined_stations(const ProjectResults& p,
                                              const std::vector<Combination>& combinations);
// The same for member m alone, with the stations `also` among the common ones.
CombinedMember combined_member(const ProjectResults& p,
                               const std::vector<Combination>& combinations, int m,
                               const std::vector<Station>& also = {});

}  // namespace kaldex::post
