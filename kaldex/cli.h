#pragma once
// The kaldex command line: parses the arguments, runs the command, turns failures into the
// exit status (0 success, 1 failure told in one line on ctx.err, 2 usage error).
#include <string>
#include <vector>

#include "kaldex/command.h"

namespace kaldex::cli {

// args as on the command line, without the program name.
int run_kaldex(const std::vector<std::string>& args, const Context& ctx);

}  // namespace kaldex::cli
