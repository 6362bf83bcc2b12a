// kaldex init [DIR] [--force]: the delivered KALDEX.INF, nothing else.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "kaldex/command.h"
#include "kaldex/configuration.h"

namespace kaldex::cli {

namespace {
struct InitArguments {
    std::filesystem::path folder = ".";
    bool force = false;
};

// Parsing fills args after attach returns, so the returned function shares ownership of it. A
// refusal to overwrite leaves as Failure and becomes status 1 in run_kaldex; reaching the return
// means the file was written.
Work attach(CLI::App& sub) {
    auto args = std::make_shared<InitArguments>();
    sub.add_option("DIR", args->folder, "folder to configure (default: the current folder)");
    sub.add_flag("-f,--force", args->force, "replace an existing KALDEX.INF");
    return [args](const Context& ctx) {
        ctx.out << write_delivered_configuration(args->folder, args->force);
        return 0;
    };
}
}  // namespace

extern const Command command_init;
const Command command_init{"init", "write the delivered configuration KALDEX.INF into DIR", attach};

}  // namespace kaldex::cli
