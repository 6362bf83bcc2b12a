#pragma once
// The start of a program that takes its work from its command line: the common start-up in the
// project folder named there (not the current directory), the real terminal and PRINTER.TXT,
// then the work; a DataError or WriteError ends it with one line and exit code 1.
#include <filesystem>
#include <functional>
#include <string>

#include "common/program.h"

namespace kaldex {

// Without KALDEX.INF in `folder` the program says so in one line pointing at `kaldex init`.
int run_in_project(const char* name, const std::filesystem::path& folder,
                   const std::function<ProgramName(Environment&)>& work, const char* argv0);

}  // namespace kaldex
