/*
 * Carries one run from the project's files to its stored result: the options override the
 * settings, the requested combinations are checked, and then the analysis, the save and the
 * printed lines follow in that order. A refused run returns before the save, so it writes no
 * result. Refusals go to std::cerr even in a quiet run, and the outcome is left in
 * env.exit_status.
 */
#include "second_order/second_order_program.h"

#include <algorithm>
#include <iostream>

#include "common/errors.h"
#include "common/project_files.h"
#include "common/project_results.h"
#include "common/project_settings.h"
#include "common/result_file.h"
#include "second_order/result_document.h"
#include "second_order/summary_lines.h"

namespace kaldex::second_order {

namespace {

// A combination named on the command line that cannot be analysed is the user's fault.
constexpr int kExitUnknownCombination = 2;

// An empty string means the combination can be analysed; otherwise the text is the reason, ready
// to print.
std::string unusable(const ProjectResults& p, int number, const std::string& envelope) {
    for (const Combination& c : p.combinations) {
        if (c.number != number) continue;
        return combination_usable(c, p) ? "" : c.name() + " uses a case without results";
    }
    return "C" + std::to_string(number) + " is not a load combination of " + envelope;
}

}  // namespace

ProgramName second_order_program(Environment& env, const RunOptions& o) {
    const Config& cfg = env.config;
    // The fingerprint of the inputs as they are before they are read: a change made meanwhile
    // leaves the result stale rather than passed off as current.
    const InputFingerprint inputs = input_fingerprint(analysis_inputs(cfg));
    const ProjectResults p = read_project_results(cfg);
    const ProjectSettings settings = read_project_settings(cfg, p.geometry.nm());
    AnalysisRequest request;
    request.settings = second_order_settings(settings.second_order, settings_file(cfg).display);
    // An option counts when it is given, not when it is nonzero: a notional of 0 replaces a
    // project's 0.002.
    if (o.stiffness) request.settings.stiffness = *o.stiffness;
    if (o.notional) request.settings.notional = *o.notional;
    request.combinations = o.combinations;
    // The first unusable number ends the run, even when the other requested combinations could be
    // analysed.
    for (int number : o.combinations) {
        const std::string why = unusable(p, number, envelope_file(cfg).display);
        if (why.empty()) continue;
        std::cerr << "KALDEXSO: " << why << "\n";
        env.exit_status = kExitUnknownCombination;
        return programs::kNone;
    }
    // The loop above checks nothing when no numbers are given, so this covers a run over all
    // combinations; none_of is also true for an empty list.
    if (std::none_of(p.combinations.begin(), p.combinations.end(),
                     [&](const Combination& c) { return combination_usable(c, p); })) {
        std::cerr << "KALDEXSO: no load combination to analyse (" << envelope_file(cfg).display
                  << " has none whose cases are analysed)\n";
        env.exit_status = kExitFault;
        return programs::kNone;
    }
    const std::vector<MemberKind> kinds =
        member_kinds(p.geometry, p.limit_angle, settings.member_kinds);
    SecondOrderDocument doc{request.settings, analyse_combinations(p, kinds, request)};
    save_result(cfg, second_order_file(cfg), document_json(doc), inputs);
    if (!o.quiet) std::cout << "KALDEXSO: " << head_line(request.settings) << "\n";
    for (const CombinationResult& r : doc.combinations) {
        if (!o.quiet) {
            for (const std::string& line : summary_lines(r, p.units)) std::cout << line << "\n";
        }
        // Set outside the quiet test, since a quiet run tells of a fault by its status alone. A
        // later combination without a fault does not clear it.
        if (!r.fault.empty()) env.exit_status = kExitFault;
    }
    return programs::kNone;
}

}  // namespace kaldex::second_order
