// kaldex analyse [DIR] [--cases DEAD,LIVE] [--quiet | --verbose]: the analysis chain on DIR
// without the menu at its end, then one line per load case read back from the stored results:
// analysed (largest displacement, equilibrium residual) or skipped and why.
//
// The chain's screens are progress for someone watching a terminal; a script wants the summary
// and the exit status. So the chain's screen output and keyboard are /dev/null unless
// --verbose, which also keeps parallel runs from one terminal from fighting over its modes;
// its one-line messages (a damaged file, named) always reach standard error.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/program.h"
#include "common/project_files.h"
#include "common/project_lock.h"
#include "common/project_results.h"
#include "kaldex/command.h"
#include "kaldex/suite_programs.h"
#include "post/equilibrium.h"

namespace kaldex::cli {

namespace {

namespace fs = std::filesystem;

struct AnalyseArguments {
    fs::path folder = ".";
    std::string cases;
    bool quiet = false;
    bool verbose = false;
};

// What the run is asked to do with one case, known before the chain starts.
struct CasePlan {
    int case_index = 0;
    std::string skipped;  // why the chain leaves it out; empty when it is to be analysed
    std::optional<fs::file_time_type> results_before;
};

std::optional<fs::file_time_type> written_at(const fs::path& p) {
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(p, ec);
    if (ec) return std::nullopt;
    return t;
}

std::array<bool, kCases> chosen_cases(const AnalyseArguments& args, const ConfigFile& file) {
    if (!args.cases.empty()) {
        try {
            return cases_to_analyse(args.cases);
        } catch (const std::invalid_argument& e) {
            // The message names the variable the programs read; here it came from --cases.
            std::string why = e.what();
            why.replace(0, why.find(':'), "--cases");
            throw UsageError(why);
        }
    }
    std::array<bool, kCases> chosen{};
    for (int c = 1; c <= kCases; ++c)
        chosen[static_cast<std::size_t>(c - 1)] = file.case_flag(record::kAnalysisCase1 + c - 1);
    return chosen;
}

std::vector<CasePlan> plan_cases(const Config& cfg, const Geometry& g,
                                 const std::array<bool, kCases>& chosen, bool by_option) {
    std::vector<CasePlan> plan;
    for (int c = 1; c <= kCases; ++c) {
        CasePlan p;
        p.case_index = c;
        if (!chosen[static_cast<std::size_t>(c - 1)]) {
            p.skipped = by_option ? "not in --cases" : "not flagged in KALDEX.INF";
        } else if (c == kTemperatureCase && g.alpha == 0) {
            p.skipped = "thermal coefficient is zero";
        } else if (empty_or_missing(point_file(cfg, c)) || empty_or_missing(load_file(cfg, c))) {
            p.skipped = "no loads";
        }
        p.results_before = written_at(solu_file(cfg, c).path);
        plan.push_back(p);
    }
    return plan;
}

// Points standard input and output at /dev/null while it lives (the chain inherits them).
class QuietTerminal {
  public:
    QuietTerminal() {
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0) return;
        std::fflush(stdout);
        for (int fd : {0, 1}) {
            saved_[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
            ::dup2(null, fd);
        }
        ::close(null);
    }
    ~QuietTerminal() {
        for (int fd : {0, 1}) {
            if (saved_[fd] < 0) continue;
            ::dup2(saved_[fd], fd);
            ::close(saved_[fd]);
        }
    }
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

  private:
    int saved_[2] = {-1, -1};
};

int run_chain(const Context& ctx, const AnalyseArguments& args) {
    ProgramStart start{"KALDEXMX", args.folder, {}, {std::string(kCallerVariable) + "=kaldex"}};
    if (!args.cases.empty()) start.env.push_back(std::string(kCasesVariable) + "=" + args.cases);
    if (args.verbose) return run_suite_program(ctx.self_folder, start);
    QuietTerminal quiet;
    return run_suite_program(ctx.self_folder, start);
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// "largest displacement 0.01234 m at joint 7, equilibrium residual 3.1e-07".
std::string analysed_line(const ProjectResults& p, const CaseResults& c) {
    double largest = 0;
    int at = 0;
    for (std::size_t j = 0; j < c.results.joints.size(); ++j) {
        const double d = std::hypot(double(c.results.joints[j][0]), double(c.results.joints[j][1]));
        if (d > largest || at == 0) {
            largest = d;
            at = static_cast<int>(j) + 1;
        }
    }
    const post::EquilibriumCheck e = post::equilibrium_check(p.geometry, c, p.e);
    const double residual = std::max({e.relative_x, e.relative_y, e.relative_m,
                                      e.joint_force_relative, e.joint_moment_relative});
    std::string line = "analysed, largest displacement " + number(largest) +
                       (p.metric ? " m" : " ft") + " at joint " + std::to_string(at) +
                       ", equilibrium residual " + number(residual);
    if (e.flagged) line += " (out of balance: see kaldex export)";
    return line;
}

int analyse(const Context& ctx, const AnalyseArguments& args) {
    if (!fs::is_directory(args.folder)) {
        throw Failure(args.folder.string() + ": no such project folder");
    }
    std::vector<CasePlan> plan;
    // The whole run holds the project, the chain inheriting the lock: no other program changes
    // its files between the plan, the analysis and the summary read back from them.
    ProjectLock lock;
    try {
        const ConfigFile file = ConfigFile::load(args.folder);
        const std::array<bool, kCases> chosen = chosen_cases(args, file);
        lock = ProjectLock::take(args.folder, "kaldex analyse", ProjectUse::writes);
        const Config cfg = startup(args.folder, file);
        plan = plan_cases(cfg, read_geometry(geometry_file(cfg), GeometryExtent::members), chosen,
                          !args.cases.empty());
    } catch (const DataError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    } catch (const WriteError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    }

    const int status = run_chain(ctx, args);
    if (status == kExitSingularFrame) {
        throw Failure(args.folder.string() +
                      ": the frame is singular (a mechanism or a joint without stiffness): "
                      "nothing analysed; verify the geometry");
    }
    if (status != kExitDone) {
        // The program that stopped has said why on standard error, naming the file.
        throw Failure(args.folder.string() + ": the analysis stopped (exit status " +
                      std::to_string(status) + "); the results are not complete");
    }

    ProjectResults p;
    try {
        p = read_project_results(startup(args.folder));
    } catch (const DataError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    }
    int missing = 0;
    for (const CasePlan& c : plan) {
        const char* code = load_case(c.case_index).code;
        std::string line;
        if (!c.skipped.empty()) {
            line = "skipped, " + c.skipped;
        } else {
            const CaseResults* r = p.find_case(c.case_index);
            const std::optional<fs::file_time_type> now =
                written_at(solu_file(startup(args.folder), c.case_index).path);
            if (r && now && now != c.results_before) {
                line = analysed_line(p, *r);
            } else {
                ++missing;
                line = "NOT ANALYSED: the chain left no new results";
            }
        }
        if (!args.quiet) ctx.out << code << "  " << line << '\n';
    }
    if (missing > 0) {
        throw Failure(args.folder.string() + ": " + std::to_string(missing) +
                      " flagged case(s) with loads were not analysed");
    }
    return 0;
}

Work attach(CLI::App& sub) {
    auto args = std::make_shared<AnalyseArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--cases", args->cases,
                   "cases to analyse in this run, e.g. DEAD,LIVE (default: the case flags of "
                   "KALDEX.INF, which stay as they are)");
    auto* quiet = sub.add_flag("-q,--quiet", args->quiet, "no summary; the exit status tells");
    sub.add_flag("-v,--verbose", args->verbose, "show the screens of the analysis programs")
        ->excludes(quiet);
    return [args](const Context& ctx) { return analyse(ctx, *args); };
}

}  // namespace

extern const Command command_analyse;
const Command command_analyse{"analyse", "run the analysis of the project in DIR, without the menu",
                              attach};

}  // namespace kaldex::cli
