/*
 * Fills a project folder with the example's files, envelope data and the configuration, and
 * reports each step as text. The presence of KALDEX.INF decides whether anything is written;
 * existing geometry and envelope data are each checked separately and kept.
 */
#include "menu/setup.h"

#include "common/config.h"
#include "common/envelope_files.h"
#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::menu {

namespace {

// Design data and combinations for the example (metric): the strength-design factors for
// dead and live load, and with wind from either side.
void write_example_envelope_data(const Config& cfg) {
    write_envelope_data(cfg, EnvelopeData{210, 4200, 5, 0, 'D'});
    const EnvelopeRecord combinations[] = {
        {1.4f, 1.7f, 0, 0, 0, 0},          {1.05f, 1.275f, 1.275f, 0, 0, 0},
        {1.05f, 1.275f, -1.275f, 0, 0, 0}, {0.9f, 0, 1.3f, 0, 0, 0},
        {0.9f, 0, -1.3f, 0, 0, 0},
    };
    // Combination k is stored in record k + 1, as record 1 has the design data: the five here fill
    // records 2 to 6, and the loop after them blanks the rest.
    int n = 2;
    for (const EnvelopeRecord& c : combinations) write_envelope_record(cfg, n++, c);
    for (; n <= kCombinations + 1; ++n) write_envelope_record(cfg, n, EnvelopeRecord{});
    // All flags zero: no case counts as integrated until the load integration has run.
    write_envelope_record(cfg, kEnvelopeCaseFlagsRecord, EnvelopeRecord{});
}

}  // namespace

std::string set_up_folder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    Config cfg;
    cfg.root = folder;
    cfg.drive = 'B';
    const std::string where = folder.string();
    ProjectFile config = config_file(cfg);
    if (std::filesystem::exists(config.path)) {
        return where + " already holds KALDEX.INF: nothing changed\n";
    }
    std::string report;
    // An empty geometry file counts as no project, so the example replaces it.
    if (!empty_or_missing(geometry_file(cfg))) {
        report += "drive B of " + where + " already holds a project: example not copied\n";
    } else {
        for (const ExampleFile& f : example_files()) {
            ProjectFile target{folder / f.name, f.name};
            std::filesystem::create_directories(target.path.parent_path());
            replace_file(target, f.contents);
        }
        report +=
            "example project (two-bay, one-storey frame) copied to drive B of " + where + "\n";
    }
    if (!std::filesystem::exists(envelope_file(cfg).path)) {
        write_example_envelope_data(cfg);
        report += "ENVELOPE.INF written with design data and five load combinations\n";
    }
    // Must stay last: once this file exists, the check at the top turns every later call away.
    replace_file(config, delivered_config());
    report += "KALDEX.INF written: data on drive B, metric units, ANSI terminal\n";
    return report;
}

}  // namespace kaldex::menu
