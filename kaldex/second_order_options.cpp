/*
 * Declares the second-order options on a subcommand and turns their parsed values into a run of
 * KALDEXSO. Three checkers vet the texts during parsing, each returning an empty string for a good
 * value and the message otherwise, as CLI::Validator expects. The texts are then forwarded as
 * typed, not as the numbers parsed from them.
 */
#include "kaldex/second_order_options.h"

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "common/settings/second_order_settings.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {

// The values KALDEXSO takes, checked here so that a wrong one stops the command before the
// chain runs.
std::string stiffness_fault(const std::string& text) {
    // The parsed stiffness is dropped: only the verdict and the fault text matter here.
    SecondOrderStiffness s;
    std::string fault;
    return parse_stiffness(text, s, fault) ? std::string() : fault;
}

std::string notional_fault(const std::string& text) {
    std::size_t used = 0;
    double ratio = -1;
    try {
        ratio = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The number must take up the whole text: "0.03x" stops after 4 of 5 characters and is
    // refused. Text that is no number makes stod throw, which leaves used at 0.
    return used == text.size() && used > 0 && notional_in_range(ratio)
               ? std::string()
               : std::string("must be between 0 and 0.05");
}

std::string combinations_fault(const std::string& text) {
    static const std::regex list("C[0-9]+(,C[0-9]+)*");
    // The whole text must match, so "C1,", "c1" and "C1, C3" are refused. Whether a combination
    // such as C99 exists is not checked here.
    return std::regex_match(text, list) ? std::string()
                                        : std::string("must be combinations like C1,C3");
}

}  // namespace

void add_second_order_options(CLI::App& sub, SecondOrderArguments& args) {
    // The three options below need this flag, so giving one without --second-order is a usage
    // fault.
    auto* wanted = sub.add_flag("--second-order", args.wanted,
                                "then the second order (P-Delta) of the load combinations and "
                                "their critical load factors");
    sub.add_option("--combinations", args.combinations,
                   "with --second-order: these combinations only, e.g. C1,C3")
        ->check(CLI::Validator(combinations_fault, "C1,C3"))
        ->needs(wanted);
    sub.add_option("--stiffness", args.stiffness,
                   "with --second-order: aci (0.35 Ig beams, 0.70 Ig columns) or a factor of EI "
                   "and EA (default 1)")
        ->check(CLI::Validator(stiffness_fault, "aci|FACTOR"))
        ->needs(wanted);
    sub.add_option("--notional", args.notional,
                   "with --second-order: notional lateral loads, this ratio of each joint's "
                   "vertical load (0 to 0.05)")
        ->check(CLI::Validator(notional_fault, "RATIO"))
        ->needs(wanted);
}

int run_second_order(const Context& ctx, const std::filesystem::path& folder,
                     const SecondOrderArguments& args, bool quiet) {
    // The chain's summary comes first, then the lines of KALDEXSO on the same stream.
    ctx.out.flush();
    std::vector<std::string> options;
    // An empty text means the option was not given and is left out, so KALDEXSO falls back on its
    // own default.
    if (!args.combinations.empty())
        options.insert(options.end(), {"--combinations", args.combinations});
    if (!args.stiffness.empty()) options.insert(options.end(), {"--stiffness", args.stiffness});
    if (!args.notional.empty()) options.insert(options.end(), {"--notional", args.notional});
    if (quiet) options.push_back("--quiet");
    return run_suite_program(ctx, {"KALDEXSO", folder, std::move(options)});
}

}  // namespace kaldex::cli
