// Times the design to ACI 318-19 of the frame at the limits of the suite (400 joints, 800
// members, six load cases with member loads, analysed by the chain in a temporary project
// folder, with five combinations): reading the project, the station layer of every member
// under every combination, every beam's and column's design (the columns' bars searched) and
// the deflection checks, and B:DESIGN.DAT's document. Prints the median wall time of a run, the
// document's size and time, and the members OK and not OK by their governing rule.
// Usage: design_bench [RUNS].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/envelope_files.h"
#include "common/files.h"
#include "design/design_program.h"
#include "fixtures/frame_builder.h"
#include "fixtures/in_process_chain.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path root =
        fs::temp_directory_path() / ("kaldex-designbench-" + std::to_string(rd()));
    fs::create_directories(root);
    {
        std::FILE* f = std::fopen((root / "KALDEX.INF").c_str(), "wb");
        const std::string inf = kaldex::delivered_config('B', 1);  // every case flag set
        std::fwrite(inf.data(), 1, inf.size(), f);
        std::fclose(f);
    }
    const kaldex::ConfigFile file = kaldex::ConfigFile::load(root);
    const kaldex::Config cfg = kaldex::startup(root, file);
    const kaldex::frames::FrameProject frame = kaldex::frames::limit_frame(cfg);
    kaldex::frames::write_project(cfg, frame);
    const kaldex::EnvelopeRecord combinations[] = {{1.4f, 1.7f, 0, 0, 0, 0},
                                                   {1.05f, 1.275f, 1.275f, 0, 0, 0},
                                                   {0.9f, 0, 1.3f, 0, 0, 0},
                                                   {1.05f, 1.275f, 0, 1.4f, 0, 0},
                                                   {1.4f, 1.7f, 0, 0, 1.0f, 1.7f}};
    for (int i = 0; i < 5; ++i) kaldex::write_envelope_record(cfg, i + 2, combinations[i]);
    kaldex::frames::analyse_in_process(cfg, file);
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
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
