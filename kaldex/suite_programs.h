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

// Starts the program as a child in its folder on this terminal and waits for it, and for the
// programs it chains to; returns its exit status (128 + the signal number when a signal ended
// it). Throws Failure when the program is not found or cannot be started.
int run_suite_program(const std::filesystem::path& self_folder, const ProgramStart& start);

}  // namespace kaldex::cli
