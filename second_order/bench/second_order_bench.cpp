// Times the second order and the buckling factors together on the limit frame of the suite
// (400 joints, 800 members, six load cases with member loads, analysed): the example's five
// load combinations, then all thirty; the median of several runs of the analysis itself (the
// project read once), and the iterations and critical load factors found.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/project_results.h"
#include "fixtures/limit_project.h"
#include "second_order/combination_analysis.h"

namespace {

using kaldex::EnvelopeRecord;
using kaldex::frames::median;

// The median time of the analysis of every combination of `p`, and its last results.
double timed(const kaldex::ProjectResults& p, int runs,
             std::vector<kaldex::second_order::CombinationResult>& results) {
    const auto kinds = kaldex::member_kinds(p.geometry, p.limit_angle, {});
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        results = kaldex::second_order::analyse_combinations(p, kinds, {});
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    return median(ms);
}

void report(const char* what, double ms,
            const std::vector<kaldex::second_order::CombinationResult>& rs) {
    int iterations = 0, faults = 0;
    double lowest = 1e300;
    for (const auto& r : rs) {
        iterations = std::max(iterations, r.iterations);
        faults += !r.fault.empty();
        if (r.critical_load_factor) lowest = std::min(lowest, *r.critical_load_factor);
    }
    std::printf(
        "second order and buckling, %s: median %.1f ms (%zu combinations, at most %d "
        "iterations, lowest critical load factor %.3g, %d without results)\n",
        what, ms, rs.size(), iterations, lowest, faults);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    const kaldex::frames::LimitProject project("so-bench");
    const kaldex::Config& cfg = project.cfg;
    std::printf(
        "limit frame: 400 joints, 800 members, members divided into 8 (4 with a "
        "released end)\n");
    std::vector<kaldex::second_order::CombinationResult> results;
    report("5 combinations", timed(kaldex::read_project_results(cfg), runs, results), results);
    // Thirty: the five again with the seismic case and its opposite added in steps.
    for (int i = 5; i < kaldex::kCombinations; ++i) {
        EnvelopeRecord r = kaldex::frames::example_combinations()[i % 5];
        r[3] = (i % 2 ? 1.0f : -1.0f) * 0.1f * static_cast<float>(i / 5);
        kaldex::write_envelope_record(cfg, 2 + i, r);
    }
    report("30 combinations",
           timed(kaldex::read_project_results(cfg), std::max(1, runs / 2), results), results);
    return 0;
}
