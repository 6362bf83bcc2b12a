// kaldex design [DIR] [--units si|us] [--members LIST]: the design of the project's beams and
// columns to ACI 318-19 by KALDEXAC run in DIR; a summary on standard output, B:DESIGN.DAT
// written. Exit 0 when the design ran, whatever the members' statuses.
#include <CLI/CLI.hpp>
#include <memory>

#include "design/member_list.h"
#include "kaldex/command.h"
#include "kaldex/folder_program.h"

namespace kaldex::cli {

namespace {
struct DesignArguments : FolderAndOut {
    std::string units;
    std::string members;
};

Work attach(CLI::App& sub) {
    auto args = std::make_shared<DesignArguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--units", args->units,
                   "si (MPa, mm, kN, kN-m) or us (ksi, in, kip, kip-ft); default: the project's")
        ->check(CLI::IsMember({"si", "us"}));
    sub.add_option("--members", args->members, "members to design, e.g. 1,4-7 (default: all)");
    return [args](const Context& ctx) {
        std::vector<int> members;
        std::string fault;
        if (!design::parse_member_list(args->members, members, fault))
            throw UsageError("--members: " + fault);
        std::vector<std::string> options;
        if (!args->units.empty()) options.insert(options.end(), {"--units", args->units});
        if (!args->members.empty()) options.insert(options.end(), {"--members", args->members});
        return run_in_folder(ctx, "KALDEXAC", *args, options);
    };
}
}  // namespace

extern const Command command_design;
const Command command_design{"design", "design the beams and columns of DIR to ACI 318-19", attach};

}  // namespace kaldex::cli
