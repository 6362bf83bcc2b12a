/*
 * Turns one command line into one exit status. Each registered command attaches its options to a
 * CLI11 subcommand and hands back a function; once parsing has filled the options, the function of
 * the parsed subcommand runs. With no subcommand the start menu takes over. Wrong usage found
 * while parsing or while running ends in status 2, other standard exceptions from the run in 1.
 */
#include "kaldex/cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

#include "common/errors.h"
#include "kaldex/start_menu.h"

#ifndef KALDEX_VERSION
#define KALDEX_VERSION "unknown"
#endif

namespace kaldex::cli {

namespace {

constexpr const char* kFooter =
    "Without a command, kaldex starts MENU in the current folder, offering to create the\n"
    "delivered configuration where the folder has none.\n"
    "Exit status: 0 success, 1 failure, 2 usage error; run passes on the program's status.";

struct Parsed {
    CLI::App* chosen = nullptr;
    Work work;
};

int usage_error(const Context& ctx, const std::string& message) {
    ctx.err << "kaldex: " << message << "\nTry 'kaldex --help' for more information.\n";
    return 2;
}

}  // namespace

int run_kaldex(const std::vector<std::string>& args, const Context& ctx) {
    CLI::App app{"KALDEX: linear elastic analysis of plane frames", "kaldex"};
    app.set_version_flag("-V,--version", std::string("kaldex ") + KALDEX_VERSION);
    app.require_subcommand(0, 1);

    // Attaching must precede the parse, which writes into the storage the options were bound to.
    // The App pointers belong to app.
    std::vector<std::pair<CLI::App*, Work>> commands;
    for (const Command* command : all_commands()) {
        CLI::App* sub = app.add_subcommand(command->name, command->summary);
        commands.emplace_back(sub, command->attach(*sub));
    }
    std::string topic;
    CLI::App* help = app.add_subcommand("help", "show the usage of COMMAND");
    help->add_option("COMMAND", topic, "a command of kaldex");
    // After the subcommands, which would otherwise repeat it under their own usage.
    app.footer(kFooter);

    // CLI11 expects the program name first, so one argument gives argc 2. The pointers borrow from
    // args, whose strings must outlive the parse.
    std::vector<const char*> argv{"kaldex"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // Help and version requests are exceptions derived from ParseError: were its handler first,
    // --help would end in status 2.
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, ctx.out, ctx.err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, ctx.out, ctx.err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, ctx.out, ctx.err);
    } catch (const CLI::ParseError& e) {
        return usage_error(ctx, e.what());
    }

    try {
        if (help->parsed()) {
            if (topic.empty()) {
                ctx.out << app.get_formatter()->make_help(&app, "kaldex",
                                                          CLI::AppFormatMode::Normal);
                return 0;
            }
            for (auto& [sub, work] : commands) {
                if (sub->get_name() == topic) {
                    ctx.out << sub->help("kaldex");
                    return 0;
                }
            }
            return usage_error(ctx, "no command " + topic);
        }
        // At most one subcommand gets past the parse, so the first match is the only one.
        for (auto& [sub, work] : commands) {
            if (sub->parsed()) return work(ctx);
        }
        return start_menu(ctx, ".");
    } catch (const UsageError& e) {
        // Must stay ahead of std::exception, its base, or wrong usage would return 1.
        return usage_error(ctx, e.what());
    } catch (const std::exception& e) {
        // Failure, a file that cannot be written (WriteError), a folder that cannot be made.
        ctx.err << "kaldex: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace kaldex::cli
