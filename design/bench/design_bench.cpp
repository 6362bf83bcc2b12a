// Times the design to ACI 318-19 of the frame at the limits of the suite (400 joints, 800
// members, six load cases with member loads, analysed by the chain in a temporary project
// folder, with the example's five combinations): reading the project, the station layer of every
// member under every combination, every beam's and column's design (the columns' bars searched) and
// the deflection checks, and B:DESIGN.DAT's document. Prints the median wall time of a run, the
// document's size and time, and the members OK and not OK by their governing rule.
// Usage: design_bench [RUNS].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "design/design_program.h"
#include "fixtures/limit_project.h"

namespace {

using Clock = std::chrono::steady_clock;
using kaldex::frames::median;

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    const kaldex::frames::LimitProject project("designbench");
    const kaldex::Config& cfg = project.cfg;
    const kaldex::frames::FrameProject& frame = project.frame;
    std::printf("limit frame: %d joints, %d members, six cases, five combinations\n",
                frame.geometry.nj(), frame.geometry.nm());

    std::vector<double> times, document_times;
    std::size_t document_size = 0;
    int ok = 0, members = 0;
    std::map<std::string, int> rules;
    for (int run = 0; run < runs; ++run) {
        std::ostringstream notes;
        const auto t0 = Clock::now();
        const kaldex::design::ProjectDesign d = kaldex::design::design_project(cfg, {}, notes);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        const auto t1 = Clock::now();
        document_size =
            kaldex::design::design_document(d, kaldex::design::DesignUnits(d.project, d.output))
                .dump()
                .size();
        document_times.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
        members = static_cast<int>(d.members.size());
        ok = 0;
        rules.clear();
        for (const auto& m : d.members) {
            ok += m.verdict.status == "OK" ? 1 : 0;
            if (m.verdict.status != "OK") ++rules[m.verdict.status];
        }
    }
    std::printf("runs: %d\n", runs);
    std::printf("median wall time of the design of %d members: %.1f ms (min %.1f, max %.1f)\n",
                members, median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
    std::printf("B:DESIGN.DAT's document: %.1f MB, made and written out in %.1f ms (median)\n",
                document_size / 1e6, median(document_times));
    std::printf("members OK: %d, not OK: %d\n", ok, members - ok);
    for (const auto& [rule, count] : rules) std::printf("  %4d  %s\n", count, rule.c_str());
    return 0;
}
