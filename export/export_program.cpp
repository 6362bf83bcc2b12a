/*
 * Runs one export from the project's files to a finished folder. export_project checks the output
 * place, reads and computes everything into one ExportData, adds the stored optional results, and
 * only then writes the chosen format through replace_output_set. Remarks about what is missing go
 * to the notes stream and do not stop the export. export_program is the thin layer that connects
 * this to the console.
 */
#include "export/export_program.h"

#include <iostream>

#include "common/load_cases.h"
#include "common/output_files.h"
#include "common/project_files.h"
#include "exchange/project_reader.h"
#include "export/csv_files.h"
#include "export/design_tables.h"
#include "export/json_document.h"
#include "export/modes_tables.h"
#include "export/second_order_tables.h"

namespace kaldex::exporting {

namespace {

// Only reports: the data is not changed here. A combination is named when combination_usable
// refuses it, so one missing case can bring a line for itself and one for each combination that
// uses it.
void name_what_is_left_out(const ExportData& d, std::ostream& notes) {
    for (const CaseAbsence& a : d.project.absent) {
        notes << "KALDEXXP: case " << kCaseCodes[a.case_index] << " left out: " << a.reason << "\n";
    }
    for (const Combination& c : d.project.combinations) {
        if (combination_usable(c, d.project)) continue;
        notes << "KALDEXXP: combination " << c.name()
              << " left out: it uses a case without results\n";
    }
}

}  // namespace

std::filesystem::path export_project(const Config& cfg, const ExportOptions& o,
                                     std::ostream& notes) {
    // The format always adds its own folder below the root: --out results with CSV writes to
    // results/csv, so the two formats do not replace each other.
    const std::filesystem::path root = o.out.empty() ? export_folder(cfg) : o.out;
    const std::filesystem::path folder = root / (o.format == Format::csv ? "csv" : "json");
    // Comes before any reading or computing, so that an unsuitable place is found before the long
    // work.
    check_output_place(cfg, folder);
    // The document's numbers stay in the units its schema and its "units" name, so that its
    // model imports again: a choice of units asked for it is said not to apply, not ignored.
    if (o.format == Format::json && o.units != UnitChoice::project) {
        notes << "KALDEXXP: --units " << (o.units == UnitChoice::si ? "si" : "us")
              << " applies to the CSV tables; the JSON document keeps the project's units, which "
                 "its \"units\" names\n";
    }
    // export_data leaves the modes, second-order results, design and source ids empty, and the
    // next lines fill them. It has to come first, as the source ids need the joint and member
    // counts of the project it takes over.
    ExportData d = export_data(read_project_results(cfg));
    d.modes = current_modes(cfg, notes);
    d.second_order = current_second_order(cfg, notes);
    d.design = current_design(cfg, notes);
    d.source_ids = current_source_ids(cfg, d.project.geometry.nj(), d.project.geometry.nm(), notes);
    name_what_is_left_out(d, notes);
    // Asked for only with JSON, so a CSV export gets no notes about the input model. Without a
    // model, write_json_file receives a null pointer.
    const std::optional<ProjectModel> input =
        o.format == Format::json ? importable_input(cfg, notes) : std::nullopt;
    // The writers see only the scratch folder, never the final one, so an exception from them
    // cannot leave a half-written set in place of the previous export.
    replace_output_set(cfg, folder, "KALDEXXP", [&](const std::filesystem::path& scratch) {
        if (o.format == Format::csv) {
            write_csv_files(d, scratch, o.units);
        } else {
            write_json_file(d, input ? &*input : nullptr, scratch);
        }
    });
    return folder;
}

ProgramName export_program(Environment& env, const ExportOptions& o) {
    const std::filesystem::path folder = export_project(env.config, o, std::cerr);
    // The notes go to the error stream, so standard output gets just this line from here.
    std::cout << "KALDEXXP: export written to "
              << std::filesystem::absolute(folder).lexically_normal().string() << "\n";
    return programs::kNone;
}

}  // namespace kaldex::exporting
