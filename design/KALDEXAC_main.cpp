// KALDEXAC [--units si|us] [--members LIST]: designs the project of the current folder to
// ACI 318-19 and writes B:DESIGN.DAT.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "design/design_program.h"
#include "design/member_list.h"

// Checks both options before the design starts: a faulty member list ends the program with the
// usage exit code, and only then does run_command call design_program.
int main(int argc, char** argv) {
    kaldex::design::DesignOptions options;
    CLI::App app{"KALDEXAC: design the project in the current folder to ACI 318-19"};
    std::string units = "project", members;
    app.add_option("--units", units, "si or us (default: SI for a metric project, US otherwise)")
        ->check(CLI::IsMember({"project", "si", "us"}));
    app.add_option("--members", members, "members to design, e.g. 1,4-7 (default: all)");
    // This macro returns from main by itself on a bad option or a request for help.
    CLI11_PARSE(app, argc, argv);
    // The IsMember check admits just the words parse_unit_choice knows, and the default is one of
    // them, so the optional holds a value here.
    options.units = *kaldex::parse_unit_choice(units);
    std::string fault;
    if (!kaldex::design::parse_member_list(members, options.members, fault)) {
        std::fprintf(stderr, "KALDEXAC: --members: %s\n", fault.c_str());
        return kaldex::kExitUsage;
    }
    return kaldex::run_command(
        "KALDEXAC", ".",
        [&](kaldex::Environment& env) { return kaldex::design::design_program(env, options); },
        argv);
}
