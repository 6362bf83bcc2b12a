// kaldex collect RUNS/ --out summary.csv [--what max-moment,max-drift,...] [--units ...]: one
// row per folder of a parametric study (RUNS/sweep.csv) with its swept values and the asked
// quantities, read from each folder's stored results. A folder whose results are missing or
// stale is a row that says so; nothing is computed that an analysis did not store.
#include <CLI/CLI.hpp>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/project_files.h"
#include "common/project_lock.h"
#include "common/project_results.h"
#include "common/result_file.h"
#include "common/units.h"
#include "kaldex/command.h"
#include "kaldex/study_quantities.h"
#include "kaldex/sweep_table.h"

namespace kaldex::cli {

namespace {

namespace fs = std::filesystem;

struct CollectArguments {
    fs::path runs;
    fs::path out;
    std::string what = "max-moment,max-drift";
    std::string units = "project";
};

// The quantities' cells of one folder, or its state in every cell when it has no results.
std::vector<std::string> folder_cells(const fs::path& folder,
                                      const std::vector<StudyQuantity>& asked, UnitChoice choice,
                                      std::string& state) {
    std::vector<std::string> cells;
    try {
        const ConfigFile file = ConfigFile::load(folder);
        const ProjectLock lock = ProjectLock::take(folder, "kaldex collect", ProjectUse::reads);
        const Config cfg = startup(folder, file);
        const ProjectResults p = read_project_results(cfg);
        const Units units(p.units, choice);
        state = p.cases.empty() ? "not analysed" : "analysed";
        for (const StudyQuantity& q : asked) {
            for (std::string& cell : q.cells(cfg, p, units)) cells.push_back(std::move(cell));
        }
    } catch (const DataError& e) {
        state = std::string("unreadable: ") + e.what();
    } catch (const WriteError& e) {  // the project is in use, or its lock cannot be made
        state = std::string("not read: ") + e.what();
    }
    return cells;
}

int collect(const Context& ctx, const CollectArguments& args) {
    const std::optional<UnitChoice> choice = parse_unit_choice(args.units);
    if (!choice) throw UsageError("--units " + shown_line(args.units) + ": give project, si or us");
    const std::vector<StudyQuantity> asked = study_quantities(args.what);
    const auto rows = sweep_table::csv_rows(
        read_file(ProjectFile{args.runs / "sweep.csv", (args.runs / "sweep.csv").string()}));
    if (rows.empty() || rows.front().empty() || rows.front().front() != "folder") {
        throw Failure((args.runs / "sweep.csv").string() + ": not the table of a sweep");
    }
    const std::vector<std::string>& head = rows.front();
    std::vector<std::string> header(head.begin(), head.end());
    header.push_back("state");
    // Headers name their units: those of the first folder's project (a sweep's folders share
    // one model, so one unit system).
    std::optional<Units> first_units;
    for (std::size_t r = 1; r < rows.size() && !first_units; ++r) {
        try {
            const ConfigFile file = ConfigFile::load(args.runs / rows[r].front());
            const Config cfg = startup(args.runs / rows[r].front(), file);
            first_units.emplace(cfg.metric() ? UnitSystem::metric : UnitSystem::english, *choice);
        } catch (const DataError&) {
        }
    }
    const Units units = first_units.value_or(Units(UnitSystem::metric, *choice));
    for (const StudyQuantity& q : asked) {
        for (std::string& h : q.headers(units)) header.push_back(std::move(h));
    }
    std::string table = sweep_table::csv_line(header);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> row = rows[r];
        row.resize(head.size());
        std::string state;
        std::vector<std::string> cells =
            folder_cells(args.runs / row.front(), asked, *choice, state);
        row.push_back(state);
        cells.resize(header.size() - row.size());
        for (std::string& c : cells) row.push_back(std::move(c));
        table += sweep_table::csv_line(row);
    }
    // Replaced in one step: a stop or a full disk leaves the earlier table whole.
    replace_whole(args.out, table, args.out.string());
    ctx.out << rows.size() - 1 << " folders collected in " << args.out.string() << "\n";
    return 0;
}

Work attach(CLI::App& sub) {
    auto args = std::make_shared<CollectArguments>();
    sub.add_option("RUNS", args->runs, "the folder of a sweep (holding sweep.csv)")->required();
    sub.add_option("--out", args->out, "the summary table to write (CSV)")->required();
    sub.add_option("--what", args->what,
                   "quantities, comma-separated: " + std::string(kStudyQuantityNames) +
                       " (default max-moment,max-drift)");
    sub.add_option("--units", args->units, "units of the values: project, si or us");
    return [args](const Context& ctx) { return collect(ctx, *args); };
}

}  // namespace

extern const Command command_collect;
const Command command_collect{"collect", "gather the results of a sweep's folders into one table",
                              attach};

}  // namespace kaldex::cli
