#pragma once
// The subcommands of the kaldex command.
//
// To add a command NAME (say "analyse"):
//   1. write kaldex/command_NAME.cpp defining
//        extern const kaldex::cli::Command command_NAME;
//        const kaldex::cli::Command command_NAME{"NAME", "one-line summary", attach};
//      where attach(CLI::App& sub) declares the command's arguments on sub and returns the
//      function that does the work once they are parsed (keep the work itself a function over
//      plain arguments, as in command_init.cpp, so that it is tested without a terminal);
//   2. add command_NAME.cpp to KALDEX_COMMAND_SOURCES in kaldex/CMakeLists.txt.
// The table cli.cpp walks (all_commands) is generated from that list, in its order, which is
// the order of the help text. A command that starts programs of the suite uses
// run_suite_program(ctx, ...) (suite_programs.h), which tells a program stopped by a signal.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

namespace kaldex::cli {

// What a command works with besides its own arguments.
struct Context {
    std::filesystem::path self_folder;  // folder of the kaldex executable
    std::ostream& out;
    std::ostream& err;
    // The answer to a Y/N question: one key on a terminal, one line otherwise; nothing at the
    // end of input.
    std::function<std::optional<char>()> read_answer;
};

// A failure the user is told about in one line; kaldex exits 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A command used wrongly (an unknown program name, say); kaldex exits 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the command once its arguments are parsed; returns the exit status.
using Work = std::function<int(const Context&)>;

struct Command {
    const char* name;
    const char* summary;
    Work (*attach)(CLI::App& sub);
};

// Every command, in the order of the help text (generated from the CMake source list).
std::span<const Command* const> all_commands();

}  // namespace kaldex::cli
