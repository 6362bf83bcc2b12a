// Times the analysis chain KALDEXMX -> KALDEX06 -> KALDEX07 -> KALDEX08 on a frame at the limits
// of the suite (400 joints, 800 members, half-bandwidth 99, six load cases with member loads)
// the way a user runs it: the four programs as processes of their own, started in the project
// folder with the screen on /dev/null, each handing over to the next, the run ending with the
// hand-over to MENU. Also each program of the chain alone, the report and envelope programs
// on the results (printed output thrown away too), and the chain's programs called in one
// process (the figure that leaves out starting the programs). The peak memory of each program
// is measured in runs of its own.
//
// Usage: kaldex_bench [RUNS] [--folder DIR] [--baseline BIN]
// The project lives in DIR (default: bench/ in the build folder, on the disk the build is on).
// With --baseline the programs in BIN (another build's bin folder) are timed too, run for run
// interleaved with this build's, and their result files compared with this build's.
#include <sys/resource.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analysis/analysis_programs.h"
#include "common/config.h"
#include "common/envelope_files.h"
#include "common/files.h"
#include "common/load_cases.h"
#include "common/printer.h"
#include "common/program.h"
#include "common/project_files.h"
#include "fixtures/frame_builder.h"
#include "fixtures/null_console.h"
#include "fixtures/program_runs.h"

namespace {

namespace fs = std::filesystem;
using kaldex::bench::ProcessRun;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kChain = {"KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08"};
// The report and envelope programs, in an order in which each finds its inputs.
const std::vector<std::string> kReports = {"KALDEXRR", "KALDEXRV", "KALDEXGR",
                                           "KALDEX10", "KALDEXIN", "KALDEXEN"};
// Every name the timed programs hand over to.
const std::vector<std::string> kHandOvers = {"MENU",     "EMENU",    "KALDEX06",
                                             "KALDEX07", "KALDEX08", "KALDEX10"};

struct Figures {
    std::vector<double> ms, cpu_ms;
    long max_rss_kib = 0;
    int failures = 0;
    void add(const ProcessRun& r) {
        ms.push_back(r.ms);
        cpu_ms.push_back(r.cpu_ms);
        if (r.exit_status != 0) ++failures;
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double lowest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
double highest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

std::string load_average() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// A build whose programs are timed: its own folders of programs, one per measured piece.
struct ProgramSet {
    std::string label;
    fs::path bin;
    fs::path chain;                         // the four programs and a stand-in MENU
    std::map<std::string, fs::path> alone;  // one program and stand-ins for all it hands to
    Figures chain_runs;
    std::map<std::string, Figures> runs;
};

ProgramSet prepare_set(const std::string& label, const fs::path& bin, const fs::path& work,
                       const fs::path& stand_in) {
    ProgramSet s{label, bin, {}, {}, {}, {}};
    const fs::path base = work / "programs" / label;
    s.chain = kaldex::bench::program_folder(base / "chain", bin, kChain, {"MENU"}, stand_in);
    std::vector<std::string> all = kChain;
    all.insert(all.end(), kReports.begin(), kReports.end());
    for (const std::string& p : all) {
        std::vector<std::string> others;
        for (const std::string& h : kHandOvers) {
            if (h != p) others.push_back(h);
        }
        s.alone[p] = kaldex::bench::program_folder(base / p, bin, {p}, others, stand_in);
    }
    return s;
}

// The files the chain writes, by name, as they are now.
std::map<std::string, std::string> chain_results(const kaldex::Config& cfg) {
    std::map<std::string, std::string> r;
    auto take = [&](const kaldex::ProjectFile& f) {
        std::ifstream in(f.path, std::ios::binary);
        r[f.display] = std::string(std::istreambuf_iterator<char>(in), {});
    };
    take(kaldex::band_factor_file(cfg));
    take(kaldex::equation_table_file(cfg));
    for (int c = 1; c <= kaldex::kCases; ++c) {
        take(kaldex::empo_file(cfg, c));
        take(kaldex::solu_file(cfg, c));
    }
    return r;
}

// The four program functions called one after the other in this process.
double in_process_chain(const kaldex::Config& cfg, const kaldex::ConfigFile& file) {
    const kaldex::ProgramFunction steps[] = {
        kaldex::analysis::stiffness_matrix_program, kaldex::analysis::fixed_end_actions_program,
        kaldex::analysis::displacements_program, kaldex::analysis::end_actions_program};
    kaldex::NullConsole console;
    kaldex::CapturePrinter printer;
    kaldex::Environment env{cfg, file, console, printer, {}};
    const auto t0 = Clock::now();
    for (kaldex::ProgramFunction step : steps) step(env);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void print_figures(const char* name, const Figures& f, const char* goal) {
    std::printf("  %-10s %8.2f ms  (min %6.2f, max %7.2f)  cpu %7.2f ms  peak %6ld KiB%s%s\n", name,
                median(f.ms), lowest(f.ms), highest(f.ms), median(f.cpu_ms), f.max_rss_kib,
                f.failures ? "  FAILED RUNS" : "", goal);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    fs::path bin = kaldex::executable_folder(argv[0]);
    fs::path work = bin.parent_path() / "bench";
    fs::path baseline;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folder" && i + 1 < argc) {
            work = fs::absolute(argv[++i]);
        } else if (a == "--baseline" && i + 1 < argc) {
            baseline = fs::absolute(argv[++i]);
        } else if (std::atoi(argv[i]) > 0) {
            runs = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr, "usage: kaldex_bench [RUNS] [--folder DIR] [--baseline BIN]\n");
            return 2;
        }
    }
    const fs::path root = work / "project";
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "KALDEX.INF", std::ios::binary) << kaldex::delivered_config('B', 1);
    const kaldex::ConfigFile file = kaldex::ConfigFile::load(root);
    const kaldex::Config cfg = kaldex::startup(root, file);
    const kaldex::frames::FrameProject frame = kaldex::frames::limit_frame(cfg);
    kaldex::frames::write_project(cfg, frame);
    // The strength-design combinations of dead, live and wind load for the envelope program.
    const kaldex::EnvelopeRecord combinations[] = {
        {1.4f, 1.7f, 0, 0, 0, 0}, {1.05f, 1.275f, 1.275f, 0, 0, 0}, {0.9f, 0, 1.3f, 0, 0, 0}};
    int record = kaldex::kFirstCombinationRecord;
    for (const auto& c : combinations) kaldex::write_envelope_record(cfg, record++, c);
    // What the programs print goes nowhere, like their screens.
    fs::create_symlink("/dev/null", root / "PRINTER.TXT");
    // Keys for the results viewer: one per pause is enough to page through every case.
    const fs::path keys = work / "viewer-keys";
    std::ofstream(keys) << std::string(20000, ' ');

    const kaldex::Geometry& g = frame.geometry;
    struct statfs fsinfo {};
    const bool tmpfs = statfs(root.c_str(), &fsinfo) == 0 && fsinfo.f_type == 0x01021994;
    std::printf("limit frame: %d joints, %d members, NB = %d, NF = %d, 6 cases\n", g.nj(), g.nm(),
                g.nb, g.nf());
    std::printf("project folder: %s (%s)\n", root.c_str(), tmpfs ? "tmpfs" : "disk");
    std::printf("runs: %d; load average before: %s\n", runs, load_average().c_str());

    const fs::path stand_in = bin / "kaldex_bench_stand_in";
    std::vector<ProgramSet> sets;
    try {
        sets.push_back(prepare_set("this-build", bin, work, stand_in));
        if (!baseline.empty()) sets.push_back(prepare_set("baseline", baseline, work, stand_in));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaldex_bench: %s\n", e.what());
        return 1;
    }

    // A first run of each set fills the page cache, and its files are compared.
    std::map<std::string, std::string> first_results;
    bool identical = true;
    for (ProgramSet& s : sets) {
        const ProcessRun r = kaldex::bench::run_process(s.chain / "KALDEXMX", root);
        if (r.exit_status != 0) {
            std::fprintf(stderr, "kaldex_bench: the chain of %s failed (exit %d)\n",
                         s.label.c_str(), r.exit_status);
            return 1;
        }
        const auto results = chain_results(cfg);
        if (first_results.empty())
            first_results = results;
        else
            identical = identical && results == first_results;
    }

    std::vector<double> in_process;
    for (int run = 0; run < runs; ++run) {
        for (ProgramSet& s : sets)
            s.chain_runs.add(kaldex::bench::run_process(s.chain / "KALDEXMX", root));
        for (ProgramSet& s : sets) {
            for (const std::string& p : kChain)
                s.runs[p].add(kaldex::bench::run_process(s.alone[p] / p, root));
        }
        for (ProgramSet& s : sets) {
            for (const std::string& p : kReports)
                s.runs[p].add(kaldex::bench::run_process(s.alone[p] / p, root, keys));
        }
        in_process.push_back(in_process_chain(cfg, file));
    }
    // The peaks, from runs of their own through the small process that measures them.
    const fs::path meter = bin / "kaldex_bench_peak";
    for (ProgramSet& s : sets) {
        s.chain_runs.max_rss_kib =
            kaldex::bench::peak_memory(s.chain / "KALDEXMX", root, {}, meter);
        for (const std::string& p : kChain)
            s.runs[p].max_rss_kib = kaldex::bench::peak_memory(s.alone[p] / p, root, {}, meter);
        for (const std::string& p : kReports)
            s.runs[p].max_rss_kib = kaldex::bench::peak_memory(s.alone[p] / p, root, keys, meter);
    }
    struct rusage self {};
    getrusage(RUSAGE_SELF, &self);

    std::printf("load average after: %s\n", load_average().c_str());
    for (const ProgramSet& s : sets) {
        std::printf("%s (%s):\n", s.label.c_str(), s.bin.c_str());
        print_figures("chain", s.chain_runs, "  [goal: under 15 ms, each program under 8 MB]");
        for (const std::string& p : kChain) print_figures(p.c_str(), s.runs.at(p), "");
        for (const std::string& p : kReports)
            print_figures(p.c_str(), s.runs.at(p), "  [goal: under 50 ms]");
    }
    if (sets.size() > 1) {
        // Only a ratio taken in one sitting means anything: this machine's speed swings.
        std::printf("chain, this build / baseline: %.2f  [goal for a speed change: at most 0.70]\n",
                    median(sets[0].chain_runs.ms) / median(sets[1].chain_runs.ms));
        std::printf("result files identical to the baseline's: %s\n", identical ? "yes" : "NO");
    }
    std::printf(
        "in one process (this build, no program start-up): %.2f ms (min %.2f, max %.2f); "
        "peak %ld KiB\n",
        median(in_process), lowest(in_process), highest(in_process), self.ru_maxrss);
    int failures = identical ? 0 : 1;
    for (const ProgramSet& s : sets) {
        failures += s.chain_runs.failures + (s.chain_runs.max_rss_kib == 0);
        for (const auto& [name, f] : s.runs) failures += f.failures + (f.max_rss_kib == 0);
    }
    return failures == 0 ? 0 : 1;
}
