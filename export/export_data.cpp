#include "export/export_data.h"

namespace kaldex::exporting {

ExportData export_data(ProjectResults project) {
    ExportData d;
    d.project = std::move(project);
    const ProjectResults& p = d.project;
    for (const CaseResults& c : p.cases) {
        d.case_stations.push_back(post::case_stations(p, c));
        d.equilibrium.push_back(post::equilibrium_check(p.geometry, c, p.e));
    }
    d.used_combinations = post::usable_combinations(p);
    d.combined = post::combined_stations(p, d.used_combinations);
    std::vector<int> numbers;
    for (const Combination& c : d.used_combinations) numbers.push_back(c.number);
    for (const post::CombinedMember& cm : d.combined) {
        d.envelopes.push_back(post::member_envelope(cm.by_combination, numbers));
    }
    return d;
}

}  // namespace kaldex::exporting
