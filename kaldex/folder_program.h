#pragma once
// The commands that start one program of the suite in a project folder and may name where it
// writes: "NAME [DIR] [--out PATH]" (draw, report) and export, which adds its own options.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kaldex/command.h"
#include "kaldex/suite_programs.h"

namespace kaldex::cli {

// The project folder and the --out path of such a command, as the user gave them.
struct FolderAndOut {
    std::filesystem::path folder = ".";
    std::filesystem::path out;
};

// Starts PROGRAM in the folder with OPTIONS, then "--out PATH" when --out was given.
inline int run_in_folder(const Context& ctx, const std::string& program, const FolderAndOut& args,
                         std::vector<std::string> options) {
    // The program runs in DIR: a path named from here must still mean the same place.
    if (!args.out.empty()) {
        options.push_back("--out");
        options.push_back(std::filesystem::absolute(args.out).string());
    }
    return run_suite_program(ctx, {program, args.folder, std::move(options)});
}

// Declares "--units project|si|us" on SUB into `units` (the program takes the same option).
inline void add_units_option(CLI::App& sub, std::string& units) {
    sub.add_option("--units", units,
                   "values in the project's units (default), SI (kN, kN-m, m, mm) or US customary "
                   "(kip, kip-ft, ft, in)")
        ->check(CLI::IsMember({"project", "si", "us"}));
}

// Declares "[DIR] [--out PATH] [--units project|si|us]" on SUB; the work starts PROGRAM in DIR
// with OPTIONS (and --units when given).
inline Work attach_folder_program(CLI::App& sub, const std::string& program,
                                  const std::vector<std::string>& options,
                                  const std::string& out_help) {
    struct Arguments : FolderAndOut {
        std::string units;
    };
    auto args = std::make_shared<Arguments>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--out", args->out, out_help);
    add_units_option(sub, args->units);
    return [args, program, options](const Context& ctx) {
        std::vector<std::string> all = options;
        if (!args->units.empty()) all.insert(all.end(), {"--units", args->units});
        return run_in_folder(ctx, program, *args, all);
    };
}

}  // namespace kaldex::cli
