// Times KALDEXXP on the limit frame of the suite (400 joints, 800 members, six load cases with
// member loads, analysed) with the example's five load combinations: the median wall time of
// the whole program, started as the kaldex command starts it, for the CSV export (and once for
// JSON), and the peak memory of the program.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program.h"
#include "fixtures/limit_project.h"

namespace {

namespace fs = std::filesystem;
using kaldex::frames::median;

// The status is the exit code of the program, or 128 when it did not exit normally; anything but 0
// counts as a failed run.
struct Run {
    double ms = 0;
    long max_rss_kib = 0;
    int status = -1;
};

// Starts the program in `folder` with its output thrown away and waits for it.
Run run_in(const fs::path& program, const fs::path& folder, const std::vector<std::string>& args) {
    // Empties the stdio buffers before the fork. Otherwise the child would inherit unwritten text,
    // and its freopen would flush that text to the real output a second time.
    std::fflush(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The program exports the project of its current folder, so the child moves there first.
        // It leaves through _exit, which skips the exit handlers and stdio buffers copied from the
        // parent.
        if (::chdir(folder.c_str()) != 0) _exit(127);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // The program's own path goes first as argv[0], and execv needs a null pointer after the
        // last argument. The pointers refer to strings owned by the caller.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    Run r;
    int status = 0;
    // wait4 reports the usage of this one child, so the peak memory of an earlier run cannot leak
    // into a later one.
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    // The time spans fork, program start, the export and the exit.
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.max_rss_kib = ru.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

long file_bytes(const fs::path& folder) {
    long total = 0;
    for (const auto& e : fs::directory_iterator(folder)) total += static_cast<long>(e.file_size());
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    const kaldex::frames::LimitProject project("export-bench");
    const fs::path& root = project.root;

    const fs::path program = kaldex::executable_folder(argv[0]) / "KALDEXXP";
    std::printf("limit frame: 400 joints, 800 members, 6 cases, 5 combinations\n");
    std::vector<double> times;
    long rss = 0;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const Run r = run_in(program, root, {"--format", "csv"});
        failures += r.status != 0;
        times.push_back(r.ms);
        rss = std::max(rss, r.max_rss_kib);
    }
    const long csv_bytes = file_bytes(root / "export" / "csv");
    std::printf(
        "KALDEXXP --format csv: median %.1f ms (min %.1f, max %.1f) over %d runs, %ld bytes\n",
        median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), runs, csv_bytes);
    std::printf("  peak memory (max resident set): %ld KiB\n", rss);
    const Run json = run_in(program, root, {"--format", "json"});
    failures += json.status != 0;
    std::printf("KALDEXXP --format json: %.1f ms, peak memory %ld KiB, %ld bytes\n", json.ms,
                json.max_rss_kib, file_bytes(root / "export" / "json"));
    if (failures) std::printf("%d runs failed\n", failures);
    return failures == 0 ? 0 : 1;
}
