// kaldex sweep MODEL.json --set PATH=VALUES ... --out RUNS/ [--force] [--slurm]: one project
// folder per combination of the swept values, each made from the model file by the suite's
// importer, and RUNS/sweep.csv naming each folder and its values.
//
// Running the folders is left to an engine made for it: each is an independent project, locked
// on its own, so `parallel kaldex analyse ::: RUNS/*/` runs them on every core (and on other
// machines with --sshlogin), and --slurm writes a job-array script for a cluster.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "common/errors.h"
#include "common/files.h"
#include "kaldex/command.h"
#include "kaldex/configuration.h"
#include "kaldex/quiet_terminal.h"
#include "kaldex/suite_programs.h"
#include "kaldex/sweep_plan.h"
#include "kaldex/sweep_table.h"

namespace kaldex::cli {

namespace {

namespace fs = std::filesystem;

// A model file is far smaller; a drawing's side file even more so.
constexpr std::uintmax_t kLargestModel = 256u << 20;
// More folders than this is rarely meant: it takes --force.
constexpr std::size_t kFoldersWithoutForce = 10'000;

struct SweepArguments {
    fs::path model;
    std::vector<std::string> sets;
    fs::path out;
    bool force = false;
    bool slurm = false;
};

nlohmann::json read_model(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw Failure(path.string() + ": file not found");
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestModel) {
        throw Failure(path.string() + ": file too large (" + std::to_string(st.st_size) +
                      " bytes; a model file has at most " + std::to_string(kLargestModel) + ")");
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json model = nlohmann::json::parse(text.str(), nullptr, false);
    if (model.is_discarded() || !model.is_object()) {
        throw Failure(path.string() + ": not a JSON model (an object)");
    }
    // An export carries the model as entered under "input": the places point into that.
    if (model.contains("input") && model["input"].is_object()) return model["input"];
    return model;
}

// Every file the sweep writes is new, in a folder it has just made.
void write_text(const fs::path& path, const std::string& text) {
    write_unflushed(path, text, path.string());
}

std::string folder_name(std::size_t index, std::size_t count) {
    std::string number = std::to_string(index + 1);
    const std::size_t width = std::max<std::size_t>(4, std::to_string(count).size());
    return std::string(width - std::min(width, number.size()), '0') + number;
}

// A job array of one task per folder: task i analyses the folder on line i + 2 of sweep.csv.
std::string slurm_script(const fs::path& self_folder, const fs::path& out, std::size_t count) {
    const fs::path kaldex = fs::absolute(self_folder / "kaldex");
    std::string s;
    s += "#!/bin/bash\n";
    s += "# Written by kaldex sweep: one task per folder of " + out.string() + "/sweep.csv.\n";
    s += "# Submit with: sbatch " + (out / "sweep.slurm").string() + "\n";
    s += "# Add 'kaldex modes' or 'kaldex design' lines below the analysis as the study needs.\n";
    s += "#SBATCH --job-name=kaldex-sweep\n";
    s += "#SBATCH --array=0-" + std::to_string(count - 1) + "\n";
    s += "#SBATCH --ntasks=1\n";
    s += "#SBATCH --output=" + fs::absolute(out).string() + "/slurm-%A_%a.out\n";
    s += "set -euo pipefail\n";
    s += "runs=" + sweep_table::shell_quoted(fs::absolute(out).string()) + "\n";
    s += "folder=$(sed -n \"$((SLURM_ARRAY_TASK_ID + 2))p\" \"$runs/sweep.csv\" | cut -d, -f1)\n";
    s += sweep_table::shell_quoted(kaldex.string()) + " analyse \"$runs/$folder\"\n";
    return s;
}

int sweep(const Context& ctx, const SweepArguments& args) {
    nlohmann::json model = read_model(args.model);
    std::vector<SweptPlace> places;
    for (const std::string& given : args.sets) places.push_back(swept_place(given));
    const std::size_t count = run_count(places);
    if (count > kFoldersWithoutForce && !args.force) {
        throw UsageError("the sweep makes " +
                         (count == SIZE_MAX ? std::string("too many") : std::to_string(count)) +
                         " folders; more than " + std::to_string(kFoldersWithoutForce) +
                         " needs --force");
    }
    // Every place is checked against the model before any folder is made.
    for (const SweptPlace& p : places) {
        nlohmann::json trial = model;
        set_in_model(trial, p.path, p.values.front());
    }
    std::error_code ec;
    if (fs::exists(args.out, ec) && !fs::is_empty(args.out, ec)) {
        throw Failure(args.out.string() + ": not empty; give a new folder for the runs");
    }
    fs::create_directories(args.out, ec);
    if (ec)
        throw Failure(args.out.string() + ": cannot be made (" + system_fault(ec.value()) + ")");

    std::vector<std::string> header{"folder"};
    for (const SweptPlace& p : places) header.push_back(p.path);
    header.push_back("model");
    std::string table = sweep_table::csv_line(header);
    int refused = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = folder_name(i, count);
        const fs::path folder = args.out / name;
        fs::create_directories(folder, ec);
        if (ec)
            throw Failure(folder.string() + ": cannot be made (" + system_fault(ec.value()) + ")");
        const std::vector<nlohmann::json> values = run_values(places, i);
        nlohmann::json run_model = model;
        std::vector<std::string> row{name};
        for (std::size_t k = 0; k < places.size(); ++k) {
            set_in_model(run_model, places[k].path, values[k]);
            row.push_back(value_text(values[k]));
        }
        write_delivered_configuration(folder, false);
        write_text(folder / "model.json", run_model.dump(2) + "\n");
        ProgramEnd end;
        {
            QuietTerminal quiet;
            end = run_to_end(ctx.self_folder,
                             {"KALDEXMI",
                              folder,
                              {fs::absolute(folder / "model.json").string(), ".", "--force"}});
        }
        const int status = end.status;
        if (end.signal != 0) {
            // A stopped import stops the sweep: the folders made so far stay listed.
            ctx.err << "kaldex: " << stopped_text(end) << "; the sweep stopped at "
                    << folder.string() << "\n";
            write_text(args.out / "sweep.csv", table);
            return status;
        }
        if (status != 0) {
            ++refused;
            ctx.err << folder.string() << ": the model was refused (see the line above)\n";
        }
        row.push_back(status == 0 ? "imported" : "refused");
        table += sweep_table::csv_line(row);
    }
    write_text(args.out / "sweep.csv", table);
    if (args.slurm) {
        write_text(args.out / "sweep.slurm", slurm_script(ctx.self_folder, args.out, count));
    }
    ctx.out << count << (count == 1 ? " folder" : " folders") << " written in " << args.out.string()
            << " (" << args.out.string() << "/sweep.csv"
            << (args.slurm ? ", " + (args.out / "sweep.slurm").string() : std::string()) << ")";
    if (refused > 0) ctx.out << "; " << refused << " models refused";
    ctx.out << "\n";
    return refused > 0 ? 1 : 0;
}

Work attach(CLI::App& sub) {
    auto args = std::make_shared<SweepArguments>();
    sub.add_option("MODEL", args->model, "the model file (JSON), or a JSON export")->required();
    sub.add_option("--set", args->sets,
                   "PATH=VALUES: a place in the model (0-based, e.g. sections/2/h) and its "
                   "values, a list (1.6,1.8) or a range START:STOP:STEP (40:80:10)")
        ->required();
    sub.add_option("--out", args->out, "the folder of the runs (new or empty)")->required();
    sub.add_flag("--force", args->force, "make more than 10000 folders");
    sub.add_flag("--slurm", args->slurm, "also write RUNS/sweep.slurm, a Slurm job array");
    return [args](const Context& ctx) { return sweep(ctx, *args); };
}

}  // namespace

extern const Command command_sweep;
const Command command_sweep{"sweep", "make one project folder per combination of swept values",
                            attach};

}  // namespace kaldex::cli
