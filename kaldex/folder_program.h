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

// Declares "[DIR] [--out PATH]" on SUB; the work starts PROGRAM in DIR with OPTIONS.
inline Work attach_folder_program(CLI::App& sub, const std::string& program,
                                  const std::vector<std::string>& options,
                                  const std::string& out_help) {
    auto args = std::make_shared<FolderAndOut>();
    sub.add_option("DIR", args->folder, "project folder (default: the current folder)");
    sub.add_option("--out", args->out, out_help);
    return [args, program, options](const Context& ctx) {
        return run_in_folder(ctx, program, *args, options);
    };
}

}  // namespace kaldex::cli
