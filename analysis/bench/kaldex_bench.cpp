// Times the analysis chain KALDEXMX -> KALDEX06 -> KALDEX07 -> KALDEX08 on a frame at the limits
// of the suite (400 joints, 800 members, half-bandwidth 99, six load cases with member loads),
// generated in a temporary project folder, and prints the median wall time of the whole chain
// and of each program, and the peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_programs.h"
#include "analysis/bench/frame_builder.h"
#include "analysis/bench/null_console.h"
#include "common/config.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/program.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    const char* name;
    kaldex::ProgramFunction fn;
};

double cpu_ms() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(ru.ru_utime) + ms(ru.ru_stime);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("kaldex-bench-" + std::to_string(rd()));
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
    const kaldex::Geometry& g = frame.geometry;
    std::printf(
        "limit frame: %d joints, %d members, NB = %d, NF = %d, NF*NB = %ld (band area 9801)\n",
        g.nj(), g.nm(), g.nb, g.nf(), static_cast<long>(g.nf()) * g.nb);
    std::printf("project folder: %s\n", root.c_str());

    const Step steps[] = {{"KALDEXMX", kaldex::analysis::stiffness_matrix_program},
                          {"KALDEX06", kaldex::analysis::fixed_end_actions_program},
                          {"KALDEX07", kaldex::analysis::displacements_program},
                          {"KALDEX08", kaldex::analysis::end_actions_program}};
    std::vector<double> total;
    std::vector<std::vector<double>> per(4), cpu(4);
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        kaldex::frames::write_project(cfg, frame);
        kaldex::NullConsole console;
        kaldex::CapturePrinter printer;
        kaldex::Environment env{cfg, file, console, printer, {}};
        std::string next = "KALDEXMX";
        const auto chain_start = Clock::now();
        for (int k = 0; k < 4; ++k) {
            if (next != steps[k].name) {
                std::fprintf(stderr, "chain broke: expected %s, got \"%s\"\n", steps[k].name,
                             next.c_str());
                ++failures;
                break;
            }
            const auto t0 = Clock::now();
            const double c0 = cpu_ms();
            next = steps[k].fn(env);
            per[static_cast<std::size_t>(k)].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            cpu[static_cast<std::size_t>(k)].push_back(cpu_ms() - c0);
        }
        total.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - chain_start).count());
        if (next != "MENU") ++failures;
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);

    std::printf("runs: %d\n", runs);
    std::printf("median wall time, whole chain: %.2f ms (min %.2f, max %.2f)\n", median(total),
                *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()));
    std::printf("  program   wall (median)  share   cpu time (median, user + system)\n");
    for (int k = 0; k < 4; ++k) {
        const double m = median(per[static_cast<std::size_t>(k)]);
        std::printf("  %s  %8.2f ms  %5.1f %%  %8.2f ms\n", steps[k].name, m,
                    100.0 * m / median(total), median(cpu[static_cast<std::size_t>(k)]));
    }
    std::printf("peak memory (max resident set): %ld KiB\n", ru.ru_maxrss);
    std::error_code ec;
    fs::remove_all(root, ec);
    return failures == 0 ? 0 : 1;
}
