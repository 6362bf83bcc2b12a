#pragma once
// The programs the menus start: where they are, whether they are built, and running one as a
// child process that comes back to the menu (the installation, which ends instead of chaining,
// the analysis chain, whose end the menu reports, and the export and drawing programs).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"

namespace kaldex::menu {

struct Programs {
    std::filesystem::path folder;  // the folder of the running menu
    // Runs the named program with the arguments in the project folder, as a child that knows
    // it was started by MENU (KALDEX_CALLER), waits for it and returns its exit status
    // (non-zero when it failed or could not be started).
    std::function<int(const std::string& name, const std::vector<std::string>& arguments)>
        run_and_wait;

    bool built(std::string_view name) const;
    bool built(ProgramName name) const { return built(name.view()); }
    // The first of the names that is not built, or none when all are.
    ProgramName first_missing(const std::vector<ProgramName>& names) const;
};

// The programs beside the running executable; children run in the project root.
Programs installed_programs(const Environment& env);

}  // namespace kaldex::menu
