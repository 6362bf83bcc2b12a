#include "kaldex/second_order_options.h"

#include <ostream>
#include <vector>

#include "kaldex/suite_programs.h"

namespace kaldex::cli {

void add_second_order_options(CLI::App& sub, SecondOrderArguments& args) {
    auto* wanted = sub.add_flag("--second-order", args.wanted,
                                "then the second order (P-Delta) of the load combinations and "
                                "their critical load factors");
    sub.add_option("--combinations", args.combinations,
                   "with --second-order: these combinations only, e.g. C1,C3")
        ->needs(wanted);
    sub.add_option("--stiffness", args.stiffness,
                   "with --second-order: aci (0.35 Ig beams, 0.70 Ig columns) or a factor of EI "
                   "and EA (default 1)")
        ->needs(wanted);
    sub.add_option("--notional", args.notional,
                   "with --second-order: notional lateral loads, this ratio of each joint's "
                   "vertical load (0 to 0.05)")
        ->needs(wanted);
}

int run_second_order(const Context& ctx, const std::filesystem::path& folder,
                     const SecondOrderArguments& args) {
    // The chain's summary comes first, then the lines of KALDEXSO on the same stream.
    ctx.out.flush();
    std::vector<std::string> options;
    if (!args.combinations.empty())
        options.insert(options.end(), {"--combinations", args.combinations});
    if (!args.stiffness.empty()) options.insert(options.end(), {"--stiffness", args.stiffness});
    if (!args.notional.empty()) options.insert(options.end(), {"--notional", args.notional});
    return run_suite_program(ctx, {"KALDEXSO", folder, std::move(options)});
}

}  // namespace kaldex::cli
