// Times the drawings and the report on the frame at the limits of the suite (400 joints, 800
// members, six load cases with member loads, analysed by the chain in a temporary project
// folder, with five combinations): reading the project, every SVG picture and the HTML report,
// written to disk. Prints the median wall time of a run, the report's size and the largest
// picture's. Usage: drawings_bench [RUNS [KEEP_DIR]].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_programs.h"
#include "common/envelope_files.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/program.h"
#include "drawings/drawing_program.h"
#include "fixtures/frame_builder.h"
#include "fixtures/in_process_chain.h"
#include "fixtures/null_console.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("kaldex-drawbench-" + std::to_string(rd()));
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
    // Five combinations of the six cases, as an engineer would enter them.
    const kaldex::EnvelopeRecord combinations[] = {{1.4f, 1.7f, 0, 0, 0, 0},
                                                   {1.05f, 1.275f, 1.275f, 0, 0, 0},
                                                   {0.9f, 0, 1.3f, 0, 0, 0},
                                                   {1.05f, 1.275f, 0, 1.4f, 0, 0},
                                                   {1.4f, 1.7f, 0, 0, 1.0f, 1.7f}};
    for (int i = 0; i < 5; ++i) kaldex::write_envelope_record(cfg, i + 2, combinations[i]);
    kaldex::frames::analyse_in_process(cfg, file);
    std::printf("limit frame: %d joints, %d members, six cases, five combinations\n",
                frame.geometry.nj(), frame.geometry.nm());

    std::vector<double> times, report_times;
    std::size_t report_size = 0, largest_picture = 0, pictures = 0;
    for (int run = 0; run < runs; ++run) {
        const auto t0 = Clock::now();
        std::ostringstream notes;
        const auto svg = kaldex::drawings::write_pictures(cfg, {false, {}}, notes);
        const auto t1 = Clock::now();
        const fs::path html =
            kaldex::drawings::write_pictures(cfg, {true, root / "report.html"}, notes).back();
        report_times.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        pictures = svg.size();
        report_size = fs::file_size(html);
        for (const fs::path& p : svg) largest_picture = std::max(largest_picture, fs::file_size(p));
    }
    std::printf("runs: %d\n", runs);
    std::printf("median wall time, %zu drawings and the report: %.1f ms (min %.1f, max %.1f)\n",
                pictures, median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
    std::printf("of which the report alone (every picture inline): %.1f ms\n",
                median(report_times));
    std::printf("report.html: %.2f MB; largest picture: %.0f KB\n", report_size / 1e6,
                largest_picture / 1e3);
    std::error_code ec;
    // A second argument keeps the pictures and the report there, to look at.
    if (argc > 2) {
        fs::copy(root / "drawings", fs::path(argv[2]) / "drawings",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        fs::copy(root / "report.html", fs::path(argv[2]), fs::copy_options::overwrite_existing, ec);
    }
    fs::remove_all(root, ec);
    return 0;
}
