// KALDEXSO [--combinations C1,C3] [--stiffness aci|FACTOR] [--notional RATIO] [--quiet]: the
// second-order analysis of the load combinations of the project in the current folder.
#include <CLI/CLI.hpp>
#include <sstream>

#include "common/errors.h"
#include "second_order/second_order_program.h"

// Options are checked in turn before run_command is reached; the first bad value prints one line
// to stderr and returns 2, even with --quiet.
int main(int argc, char** argv) {
    kaldex::second_order::RunOptions options;
    CLI::App app{"KALDEXSO: second-order analysis of the load combinations"};
    std::string combinations, stiffness;
    // The -1 only fills the variable: app.count tells whether the option was given, so an explicit
    // 0 is still stored.
    double notional = -1;
    app.add_option("--combinations", combinations, "C1,C3: these combinations only");
    app.add_option("--stiffness", stiffness, "aci, or a factor of EI and EA (default 1)");
    app.add_option("--notional", notional, "notional lateral load ratio, 0 to 0.05");
    app.add_flag("-q,--quiet", options.quiet, "no lines; the exit status tells");
    CLI11_PARSE(app, argc, argv);
    std::string fault;
    // An empty value counts as not given and leaves options.stiffness untouched.
    if (!stiffness.empty()) {
        kaldex::SecondOrderStiffness s;
        if (!kaldex::parse_stiffness(stiffness, s, fault)) {
            std::cerr << "KALDEXSO: --stiffness " << fault << "\n";
            return 2;
        }
        options.stiffness = s;
    }
    if (app.count("--notional") > 0) {
        if (!kaldex::notional_in_range(notional)) {
            std::cerr << "KALDEXSO: --notional must be between 0 and 0.05\n";
            return 2;
        }
        options.notional = notional;
    }
    // An empty list yields no names, so options.combinations stays empty; "C1,C3" appends 1, then
    // 3, and repeats are kept.
    std::stringstream list(combinations);
    for (std::string name; std::getline(list, name, ',');) {
        int number = 0;
        std::size_t used = 0;
        try {
            if (name.size() > 1 && (name[0] == 'C' || name[0] == 'c'))
                number = std::stoi(name.substr(1), &used);
        } catch (const std::exception&) {
            // std::stoi throws when no number follows the letter or it overflows int; both then
            // get the same message as a misspelt name.
            used = 0;
        }
        // The added 1 is the letter: "C12" has used 2 and size 3 and passes, while "C1x" has used
        // 1 and is refused.
        if (used == 0 || used + 1 != name.size() || number < 1) {
            std::cerr << "KALDEXSO: --combinations: \"" << kaldex::shown_text(name)
                      << "\" is not a combination (C1, C2, ...)\n";
            return 2;
        }
        options.combinations.push_back(number);
    }
    return kaldex::run_command(
        "KALDEXSO", ".",
        [&](kaldex::Environment& env) {
            return kaldex::second_order::second_order_program(env, options);
        },
        argv);
}
