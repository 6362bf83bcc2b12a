/*
 * Turns a run's description and its modal result into the text table as one string: first where
 * the masses come from and how the members carry them, then one row per mode. Nothing is printed
 * here; the caller gets the string.
 */
#include "modes/modes_table.h"

#include <cstdio>

namespace kaldex::modes {

namespace {

std::string line_of(const char* format, auto... values) {
    char buffer[128];
    // A longer line would be cut at 127 characters; the line break is added afterwards, so a cut
    // cannot lose it.
    std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer) + "\n";
}

}  // namespace

std::string modes_table(const RunDescription& run, const ModalResult& result) {
    std::string out = "Masses from: " + sources_text(run.sources) + "\n";
    if (run.sources.dead_by_default) {
        out += "(the project sets no masses: the DEAD loads count, with factor 1.0)\n";
    }
    out += std::string("Member mass: ") +
           (run.matrix == MassMatrix::consistent ? "consistent" : "lumped") +
           (run.divide > 1 ? ", members divided into " + std::to_string(run.divide) : "") + "\n";
    out += line_of("Freedoms with mass: %d   modes shown: %zu", result.mass_freedoms,
                   result.modes.size());
    out += " Mode     Period  Frequency     Mass ratio      Cumulative ratio\n";
    out += "            (s)       (Hz)        X       Y         X       Y\n";
    for (std::size_t i = 0; i < result.modes.size(); ++i) {
        const ModeResult& m = result.modes[i];
        const std::array<double, 2> share = result.share(i);
        const std::array<double, 2> total = result.cumulative(i);
        // The printed mode number starts at 1, while share and cumulative take the index from 0.
        out += line_of("%5zu %10.4f %10.4f   %6.3f  %6.3f    %6.3f  %6.3f", i + 1, m.period,
                       m.frequency, share[0], share[1], total[0], total[1]);
    }
    return out;
}

}  // namespace kaldex::modes
