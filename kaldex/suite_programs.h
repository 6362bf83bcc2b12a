#pragma once
// Finding and starting the programs of the suite. They are looked for beside the kaldex
// executable (the build tree), then in ../libexec/kaldex (an installed tree, wherever its
// prefix was moved), never through PATH.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kaldex::cli {

struct Context;

// The names of the suite's programs, as built (MENU, EMENU, KALDEXGI, ...).
std::span<const char* const> suite_program_names();
bool is_suite_program(std::string_view name);
// The names in one line, separated by spaces, for messages.
std::string suite_program_list();

// The path of the program NAME, or nothing when neither folder holds it.
std::optional<std::filesystem::path> find_program(const std::filesystem::path& self_folder,
                                                  std::string_view name);

struct ProgramStart {
    std::string name;                   // e.g. "MENU" or "kaldex_setup"
    std::filesystem::path folder;       // the folder it runs in
    std::vector<std::string> args;      // after the program name
    std::vector<std::string> env = {};  // NAME=VALUE added to (or replacing in) the environment
};

// How a program started as a child ended: by itself, or by a signal (a kill, a file-size limit).
struct ProgramEnd {
    int status = 0;       // its exit status; 128 + the signal when a signal ended it, as a shell
    int signal = 0;       // the signal that ended it, 0 when it exited
    std::string program;  // the program that ended: the last of its chain ("KALDEX07")
};

// Starts the program as a child in its folder on this terminal and waits for it, and for the
// programs it chains to. Throws Failure when the program is not found or cannot be started.
ProgramEnd run_to_end(const std::filesystem::path& self_folder, const ProgramStart& start);
// The same, its exit status alone.
int run_suite_program(const std::filesystem::path& self_folder, const ProgramStart& start);
// For a command: the exit status, and a program ended by a signal (which has said nothing
// itself) told in one line on ctx.err.
int run_suite_program(const Context& ctx, const ProgramStart& start);
// "KALDEX07 was stopped by SIGKILL (Killed)".
std::string stopped_text(const ProgramEnd& end);

}  // namespace kaldex::cli
