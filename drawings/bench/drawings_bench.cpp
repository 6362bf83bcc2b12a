// Times the drawings and the report on the frame at the limits of the suite (400 joints, 800
// members, six load cases with member loads, analysed by the chain in a temporary project
// folder, with the example's five combinations): reading the project, every SVG picture and the
// HTML report, written to disk. Prints the median wall time of a run, the report's size and the
// largest picture's. Usage: drawings_bench [RUNS [KEEP_DIR]].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drawings/drawing_program.h"
#include "fixtures/limit_project.h"

namespace {

using Clock = std::chrono::steady_clock;
using kaldex::frames::median;

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    namespace fs = std::filesystem;
    const kaldex::frames::LimitProject project("drawbench");
    const kaldex::Config& cfg = project.cfg;
    const fs::path& root = project.root;
    const kaldex::frames::FrameProject& frame = project.frame;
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
    return 0;
}
