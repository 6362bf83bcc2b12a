// kaldex example [DIR]: the delivered configuration, the example project on drive B and its
// ENVELOPE.INF, as prepared by the setup program of the suite.
#include <CLI/CLI.hpp>
#include <memory>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

namespace {
Work attach(CLI::App& sub) {
    auto folder = std::make_shared<std::filesystem::path>(".");
    sub.add_option("DIR", *folder, "folder to prepare (default: the current folder)");
    return [folder](const Context& ctx) {
        return run_suite_program(ctx, {"kaldex_setup", ".", {std::filesystem::absolute(*folder)}});
    };
}
}  // namespace

extern const Command command_example;
const Command command_example{
    "example", "write the delivered configuration and the example project into DIR", attach};

}  // namespace kaldex::cli
