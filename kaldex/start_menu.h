#pragma once
// `kaldex` without a command: MENU in the folder, after offering the delivered configuration
// where the folder has none.
#include <filesystem>

#include "kaldex/command.h"

namespace kaldex::cli {

// Returns MENU's exit status; 1 (with the message on ctx.err) when the user declines or the
// input ends. Throws Failure when the configuration cannot be written or MENU not started.
int start_menu(const Context& ctx, const std::filesystem::path& folder);

}  // namespace kaldex::cli
