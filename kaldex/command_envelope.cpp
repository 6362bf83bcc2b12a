// kaldex envelope [DIR] [--verbose]: the load integration (KALDEXIN) and the envelope and
// design report (KALDEXEN) of the analysed project in DIR, without the envelope menu; the report
// is appended to DIR/PRINTER.TXT as the menu's choice appends it.
//
// Both programs hand over to EMENU when done; started by this command (KALDEX_CALLER=kaldex)
// that hand-over ends them instead. What KALDEXEN would refuse on a screen and wait for a key
// (no ENVELOPE.INF, a combination of a case without results) is refused here first, in one line,
// since nobody is there to press the key.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/envelope_files.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/member_kinds.h"
#include "common/program.h"
#include "common/project_files.h"
#include "common/project_lock.h"
#include "common/results.h"
#include "kaldex/command.h"
#include "kaldex/quiet_terminal.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHolder = "kaldex envelope";

struct EnvelopeArguments {
    fs::path folder = ".";
    bool verbose = false;
};

// What the report will hold, known before either program runs.
struct EnvelopePlan {
    int beams = 0;
    std::vector<std::string> combinations;
};

bool has_loads(const Config& cfg, int c) {
    return !empty_or_missing(load_file(cfg, c)) && !empty_or_missing(point_file(cfg, c));
}

EnvelopePlan plan_report(const Config& cfg) {
    const ProjectFile control = envelope_file(cfg);
    if (empty_or_missing(control))
        throw Failure(control.display +
                      " holds no design data: give them in the model file (kaldex import) or "
                      "in the envelope menu");
    const Geometry g = read_geometry(geometry_file(cfg), GeometryExtent::members);
    const EnvelopeData data = read_envelope_data(cfg);
    EnvelopePlan plan;
    for (int m = 1; m <= g.nm(); ++m)
        plan.beams += is_beam(g.member(m).cos, data.limit_angle) ? 1 : 0;
    for (const Combination& comb :
         combinations_of(read_envelope_records(cfg, kFirstCombinationRecord, kCombinations))) {
        plan.combinations.push_back(comb.name());
        for (int c = 1; c <= kCases; ++c) {
            if (comb.factors[static_cast<std::size_t>(c - 1)] == 0 || !has_loads(cfg, c)) continue;
            // The integration flags every case with loads, so the report reads its results.
            const ProjectFile solu = solu_file(cfg, c);
            if (!read_results_file(solu, g.nj(), g.nm()))
                throw Failure(solu.display + " holds no results for " + comb.name() +
                              ": run kaldex analyse first");
        }
    }
    return plan;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text.empty() ? "none" : text;
}

int run_quietly(const Context& ctx, const EnvelopeArguments& args, const char* program) {
    const ProgramStart start{program, args.folder, {}, {std::string(kCallerVariable) + "=kaldex"}};
    if (args.verbose) return run_suite_program(ctx, start);
    QuietTerminal quiet;
    return run_suite_program(ctx, start);
}

int envelope(const Context& ctx, const EnvelopeArguments& args) {
    if (!fs::is_directory(args.folder))
        throw Failure(args.folder.string() + ": no such project folder");
    // Held across both programs, which inherit it: nothing changes the results between the
    // integration and the report.
    ProjectLock lock;
    std::optional<Config> cfg;
    EnvelopePlan plan;
    try {
        const ConfigFile file = ConfigFile::load(args.folder);
        lock = ProjectLock::take(args.folder, kHolder, ProjectUse::writes);
        cfg = startup(args.folder, file);
        plan = plan_report(*cfg);
    } catch (const DataError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    } catch (const WriteError& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    } catch (const Failure& e) {
        throw Failure(args.folder.string() + ": " + e.what());
    }
    for (const char* program : {"KALDEXIN", "KALDEXEN"}) {
        const int status = run_quietly(ctx, args, program);
        lock.name_holder(kHolder);
        // The program has said why on standard error, naming the file; a refusal on its screen
        // waited for a key that never came (status 3).
        if (status != kExitDone) {
            throw Failure(
                args.folder.string() + ": " + program + " stopped (exit status " +
                std::to_string(status) + ")" +
                (status == kExitEndOfInput ? "; kaldex envelope --verbose shows why" : ""));
        }
    }
    std::string integrated;
    const EnvelopeRecord flags = read_envelope_record(*cfg, kEnvelopeCaseFlagsRecord);
    for (int c = 1; c <= kCases; ++c) {
        if (flags[static_cast<std::size_t>(c - 1)] != 0)
            integrated += (integrated.empty() ? "" : ", ") + std::string(kCaseCodes[c]);
    }
    ctx.out << "Load integration: " << (integrated.empty() ? "no case" : integrated) << " in "
            << equiv_file(*cfg).display << "\n";
    ctx.out << "Envelope report: " << plan.beams << " beam(s), combinations "
            << joined(plan.combinations) << ", appended to "
            << (args.folder / "PRINTER.TXT").lexically_normal().string() << "\n";
    return 0;
}

Work attach(CLI::App& sub) {
    auto args = std::make_shared<EnvelopeArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_flag("-v,--verbose", args->verbose, "show the screens of the two programs");
    return [args](const Context& ctx) { return envelope(ctx, *args); };
}

}  // namespace

extern const Command command_envelope;
const Command command_envelope{
    "envelope", "integrate the loads and print the envelope report of DIR, without the menu",
    attach};

}  // namespace kaldex::cli
