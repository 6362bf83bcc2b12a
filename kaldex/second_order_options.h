#pragma once
// The second-order part of kaldex analyse: --second-order [--combinations C1,C3]
// [--stiffness aci|FACTOR] [--notional RATIO]. Once the chain has analysed the cases, KALDEXSO
// analyses the load combinations to second order and says one line for each.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "kaldex/command.h"

namespace kaldex::cli {

struct SecondOrderArguments {
    bool wanted = false;
    std::string combinations, stiffness, notional;
};

// Declares the options on the analyse command; the others need --second-order.
void add_second_order_options(CLI::App& sub, SecondOrderArguments& args);

// Starts KALDEXSO in the folder with the options given (quiet: no lines); its exit status.
int run_second_order(const Context& ctx, const std::filesystem::path& folder,
                     const SecondOrderArguments& args, bool quiet);

}  // namespace kaldex::cli
