#pragma once
// KALDEXSO: the second-order analysis of the project's load combinations. Reads the frame, the
// loads of the analysed cases, the combinations and the settings; writes B:SECORDER.DAT (a
// derived file with the fingerprint of its inputs) and nothing else; says one line per
// combination. Ends with status 1 when a combination has no results (named with the reason),
// the other combinations' results kept.
#include <optional>
#include <vector>

#include "common/program.h"
#include "common/settings/second_order_settings.h"

namespace kaldex::second_order {

// The command line's choices for one run, over the project's settings.
struct RunOptions {
    std::optional<SecondOrderStiffness> stiffness;
    std::optional<double> notional;
    std::vector<int> combinations;  // numbers (C1 is 1); empty for all
    bool quiet = false;             // no lines: the exit status tells
};

ProgramName second_order_program(Environment& env, const RunOptions& o);

}  // namespace kaldex::second_order
