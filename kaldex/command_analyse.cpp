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

#include "common/analysis_run.h"
#include "common/config.h"
#include "common/errors.h"
#include "common/file_limits.h"
#include "common/file_set.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/program.h"
#include "common/project_files.h"
#include "common/project_lock.h"
#include "common/project_results.h"
#include "kaldex/command.h"
#include "kaldex/quiet_terminal.h"
#include "kaldex/second_order_options.h"
#include "kaldex/suite_programs.h"
#include "post/equilibrium.h"
#include "post/largest_displacement.h"
#include "post/project_stations.h"

namespace kaldex::cli {

namespace {

namespace fs = std::filesystem;

// The holder a program that finds the project in use is told of.
constexpr const char* kHolder = "kaldex analyse";

struct AnalyseArguments {
    fs::path folder = ".";
    std::string cases;
    bool quiet = false;
    bool verbose = false;
    SecondOrderArguments second_order;
};

// What the run is asked to do with one case, known before the chain starts.
struct CasePlan {
    int case_index = 0;
    std::string skipped;  // why the chain leaves it out; empty when it is to be analysed
};

// The record of the chain's last run goes before this run starts: a record after it is this
// run's, whatever the result files hold.
void forget_last_run(const Config& cfg) {
    const ProjectFile record = analysis_run_file(cfg);
    if (!exists_as_file(record)) return;
    FileSet set(cfg);
    set.remove(record);
    set.commit();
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
        } else if (temperature_case_left_out(c, g.alpha)) {
            p.skipped = kNoThermalCoefficient;
        } else if (empty_or_missing(point_file(cfg, c)) || empty_or_missing(load_file(cfg, c))) {
            p.skipped = "no loads";
        }
        plan.push_back(p);
    }
    return plan;
}

ProgramEnd run_chain(const Context& ctx, const AnalyseArguments& args) {
    ProgramStart start{"KALDEXMX", args.folder, {}, {std::string(kCallerVariable) + "=kaldex"}};
    if (!args.cases.empty()) start.env.push_back(std::string(kCasesVariable) + "=" + args.cases);
    if (args.verbose) return run_to_end(ctx.self_folder, start);
    QuietTerminal quiet;
    return run_to_end(ctx.self_folder, start);
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// "largest displacement 0.01234 m on member 3 at x = 2.5 m, equilibrium residual 3.1e-07": the
// largest resultant displacement along the members, as the deflected-shape picture names it.
std::string analysed_line(const ProjectResults& p, const CaseResults& c) {
    const post::LargestDisplacement d = post::largest_displacement(post::case_stations(p, c));
    const post::EquilibriumCheck e = post::equilibrium_check(p.geometry, c, p.e);
    const double residual = std::max({e.relative_x, e.relative_y, e.relative_m,
                                      e.joint_force_relative, e.joint_moment_relative});
    const char* unit = p.units == UnitSystem::metric ? " m" : " ft";
    std::string line = "analysed, largest displacement " + number(d.value) + unit + " on member " +
                       std::to_string(d.member) + " at x = " + number(d.x) + unit +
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
    // its files between the plan, the analysis and the summary read back from them, so the
    // configuration read here is the one the chain works with.
    ProjectLock lock;
    std::optional<Config> cfg;
    try {
        const ConfigFile file = ConfigFile::load(args.folder);
        const std::array<bool, kCases> chosen = chosen_cases(args, file);
        lock = ProjectLock::take(args.folder, kHolder, ProjectUse::writes);
        cfg = startup(args.folder, file);
        plan = plan_cases(*cfg, read_geometry(geometry_file(*cfg), GeometryExtent::members), chosen,
                          !args.cases.empty());
        forget_last_run(*cfg);
    } catch (const DataError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    } catch (const WriteError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    }

    const ProgramEnd end = run_chain(ctx, args);
    lock.name_holder(kHolder);
    if (end.signal != 0) {
        // Nothing of the chain said a word: it was stopped from outside.
        ctx.err << "kaldex: " << args.folder.string()
                << ": the analysis stopped: " << stopped_text(end)
                << "; the results are not complete\n";
        return end.status;
    }
    const int status = end.status;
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

    // The chain's record of this run says which cases got new results: the results' bytes
    // cannot, since a re-run gives the same ones.
    ProjectResults p;
    std::optional<AnalysisRun> run;
    try {
        p = read_project_results(*cfg);
        run = read_analysis_run(analysis_run_file(*cfg));
    } catch (const DataError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    }
    int missing = 0;
    for (const CasePlan& c : plan) {
        const char* code = kCaseCodes[c.case_index];
        std::string line;
        if (!c.skipped.empty()) {
            line = "skipped, " + c.skipped;
        } else {
            const CaseResults* r = p.find_case(c.case_index);
            if (r && run && (*run)[static_cast<std::size_t>(c.case_index)] == RunOutcome::results) {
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
    return args.second_order.wanted
               ? run_second_order(ctx, args.folder, args.second_order, args.quiet)
               : 0;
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
    add_second_order_options(sub, args->second_order);
    return [args](const Context& ctx) { return analyse(ctx, *args); };
}

}  // namespace

extern const Command command_analyse;
const Command command_analyse{"analyse", "run the analysis of the project in DIR, without the menu",
                              attach};

}  // namespace kaldex::cli
