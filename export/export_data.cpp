#include "export/export_data.h"

#include <algorithm>
#include <future>
#include <thread>

namespace kaldex::exporting {

namespace {

// Runs f(i) for i in [0, n) on a few threads: the members and cases are independent of each
// other and every result has its own place.
template <typename F>
void for_each_index(int n, F f) {
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::future<void>> running;
    for (int w = 0; w < workers; ++w) {
        running.push_back(std::async(std::launch::async, [&, w] {
            for (int i = w; i < n; i += workers) f(i);
        }));
    }
    for (auto& r : running) r.get();
}

}  // namespace

ExportData export_data(ProjectResults project) {
    ExportData d;
    d.project = std::move(project);
    const ProjectResults& p = d.project;
    const int cases = static_cast<int>(p.cases.size());
    const int nm = p.geometry.nm();
    d.case_stations.resize(p.cases.size());
    d.equilibrium = post::equilibrium_checks(p);
    d.used_combinations = post::usable_combinations(p);
    d.combined.resize(static_cast<std::size_t>(nm));
    d.envelopes.resize(static_cast<std::size_t>(nm));
    std::vector<int> numbers;
    for (const Combination& c : d.used_combinations) numbers.push_back(c.number);
    for (std::size_t c = 0; c < p.cases.size(); ++c)
        d.case_stations[c].resize(static_cast<std::size_t>(nm));
    // One task per member of a case, then one per member for the combinations.
    for_each_index(cases * nm + nm, [&](int i) {
        if (i < cases * nm) {
            const std::size_t c = static_cast<std::size_t>(i / nm);
            const int m = i % nm + 1;
            const post::MemberState s = post::member_state(p, p.cases[c], m);
            d.case_stations[c][static_cast<std::size_t>(m - 1)] =
                post::station_values(s, post::member_stations(s));
            return;
        }
        const int m = i - cases * nm + 1;
        post::CombinedMember& cm = d.combined[static_cast<std::size_t>(m - 1)];
        cm = post::combined_member(p, d.used_combinations, m);
        d.envelopes[static_cast<std::size_t>(m - 1)] =
            post::member_envelope(cm.by_combination, numbers);
    });
    d.design_check = post::design_check(p);
    return d;
}

}  // namespace kaldex::exporting
