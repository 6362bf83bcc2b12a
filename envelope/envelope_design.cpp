#include "envelope/envelope_design.h"

#include <array>
#include <filesystem>
#include <optional>

#include "common/envelope_files.h"
#include "common/file_limits.h"
#include "common/files.h"
#include "common/numfmt.h"
#include "common/project_files.h"
#include "common/results.h"
#include "common/screen.h"
#include "envelope/banner.h"
#include "envelope/combinations.h"
#include "envelope/envelope_report.h"
#include "envelope/load_integration.h"

namespace kaldex::envelope {

namespace {

// A file the report cannot do without is missing: say so and go back to the envelope menu.
ProgramName refuse(Screen& s, const std::string& message) {
    s.line_at(5, "*** " + message + " ***");
    s.newline();
    s.at(5, "Press any key to return to the envelope menu ");
    s.cursor_on();
    s.read_key();
    s.cursor_off();
    s.newline();
    return programs::kEnvelopeMenu;
}

void progress(Screen& s, int m, int nm) {
    s.at(28, "|");
    s.at(29, "Member :" + free_int(m));
    s.at(43, "--->" + free_int(nm));
    s.line_at(54, "|");
    s.rule('-', 27, 28);
    // Going back up two lines lets the next member overwrite this box; the caller has to move
    // below it after the last member.
    s.cursor_up(2);
}

bool used_by(const std::vector<Combination>& usable, int c) {
    for (const Combination& comb : usable) {
        if (comb.factors[c] != 0) return true;
    }
    return false;
}

}  // namespace

ProgramName envelope_design(Environment& env) {
    const Config& cfg = env.config;
    const UnitFactors f = unit_factors(cfg);
    Screen s(env.console, cfg);
    const Geometry g = read_geometry(geometry_file(cfg), GeometryExtent::sections);
    show_banner(
        s, {false, "*** PRINTING OF ENVELOPES AND DESIGN OF PLANE FRAMED STRUCTURES ***", 6, 38},
        g.name);

    const ProjectFile control = envelope_file(cfg);
    if (empty_or_missing(control)) {
        return refuse(s, "ENVELOPE.INF DOESN'T EXIST : ENTER THE DESIGN DATA FIRST");
    }
    const ProjectFile equiv_name = equiv_file(cfg);
    if (!exists_as_file(equiv_name)) {
        return refuse(s, "EQUIV.DAT DOESN'T EXIST : RUN THE LOAD INTEGRATION FIRST");
    }
    // Short, it would read as members without loads.
    check_record_count(equiv_name, kEquivValues * 4, static_cast<std::uintmax_t>(g.nm()),
                       kMaxMembers, std::to_string(g.nm()) + " members");
    const EnvelopeData data = read_envelope_data(cfg);
    const CaseFlags flags = case_flags(read_envelope_record(cfg, kEnvelopeCaseFlagsRecord));
    const std::vector<Combination> usable = usable_combinations(stored_combinations(cfg), flags);

    // Results of the cases the usable combinations use; the others count as zero.
    std::array<std::optional<ResultsFile>, kCases> results;
    for (int c = 0; c < kCases; ++c) {
        if (!used_by(usable, c)) continue;
        const ProjectFile solu = solu_file(cfg, c + 1);
        results[c] = read_results_file(solu, g.nj(), g.nm());
        if (!results[c]) return refuse(s, solu.display + " HOLDS NO RESULTS : RUN THE ANALYSIS");
    }

    const DesignSetup setup = design_setup(data, flags, f);
    const std::vector<RectangularSection> sections_cm = sections_in_cm(g, f);

    // The station loads of every member are read before the first line is printed, so that a
    // file that cannot be read prints nothing.
    std::vector<float> station_loads(static_cast<std::size_t>(g.nm()) * kEquivValues);
    RecordFile(equiv_name, kEquivValues * 4, RecordFile::Mode::read_only)
        .read_floats(1, station_loads);
    EnvelopeReport report(env.printer, g.name, g.date, f, setup.design_mode);
    s.rule('-', 27, 28);
    for (int m = 1; m <= g.nm(); ++m) {
        const float* w = station_loads.data() + static_cast<std::size_t>(m - 1) * kEquivValues;
        progress(s, m, g.nm());
        if (!is_beam(g.member(m).cos, data.limit_angle)) continue;
        UsedResults used{};
        for (int c = 0; c < kCases; ++c) used[c] = results[c] ? &*results[c] : nullptr;
        report.member(designed_member(g, m, sections_cm, used, w, usable, setup));
    }
    // Past the progress box, so that it stays whole on the screen.
    s.newline(2);
    return programs::kEnvelopeMenu;
}

}  // namespace kaldex::envelope
