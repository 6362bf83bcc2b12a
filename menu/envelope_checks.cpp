/*
 * Decides whether the envelopes can be printed by testing their inputs in the order the user would
 * supply them. envelope_refusal returns at the first thing missing, so the user sees one message
 * at a time and an empty string means go ahead.
 */
#include "menu/envelope_checks.h"

#include <cmath>

#include "common/envelope_files.h"
#include "common/files.h"
#include "common/project_files.h"
#include "menu/combinations.h"
#include "menu/design_data.h"

namespace kaldex::menu {

std::array<bool, 6> integrated_cases(const Config& cfg) {
    EnvelopeRecord flags = read_envelope_record(cfg, kEnvelopeCaseFlagsRecord);
    std::array<bool, 6> out{};
    // The flags are stored as floating-point values and rounded before the test, so 0.4 counts as
    // not integrated and 1.0 as integrated.
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = std::lround(flags[k]) != 0;
    return out;
}

std::string envelope_refusal(const Config& cfg) {
    if (!design_data_entered(read_envelope_data(cfg))) {
        return "ENTER THE DESIGN DATA FIRST (SELECTION 1)";
    }
    Combinations combos = read_combinations(cfg);
    bool any = false;
    for (const EnvelopeRecord& c : combos) any = any || in_use(c);
    if (!any) return "ENTER THE LOAD COMBINATIONS FIRST (SELECTION 2)";
    std::array<bool, 6> integrated = integrated_cases(cfg);
    bool some_integrated = false;
    for (bool f : integrated) some_integrated = some_integrated || f;
    if (!some_integrated) return "RUN THE LOAD INTEGRATION FIRST (SELECTION 3)";

    // The envelope program uses a combination only when every case it names was integrated;
    // those cases must have been analysed, or their results would read as zeros.
    bool usable = false;
    for (const EnvelopeRecord& c : combos) {
        if (!in_use(c)) continue;
        bool valid = true;
        // A zero factor asks nothing of its case. With factors on cases 1 and 3 and only case 1
        // integrated, the combination is not valid.
        for (std::size_t k = 0; k < c.size(); ++k) valid = valid && (c[k] == 0 || integrated[k]);
        // A combination that is passed over cannot cause a refusal for missing results.
        if (!valid) continue;
        usable = true;
        for (std::size_t k = 0; k < c.size(); ++k) {
            // Array positions count from 0, but case codes and result files count from 1.
            int case_index = static_cast<int>(k) + 1;
            if (c[k] != 0 && empty_or_missing(solu_file(cfg, case_index))) {
                return std::string("CASE ") + kCaseCodes[case_index] +
                       " HAS NO RESULTS: RUN THE ANALYSIS FIRST";
            }
        }
    }
    // Reached with combinations in use and some case integrated, yet each combination in use names
    // at least one case that was not.
    if (!usable) return "NO COMBINATION USES INTEGRATED CASES ONLY";
    return "";
}

}  // namespace kaldex::menu
