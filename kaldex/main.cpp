// kaldex: the one command of the suite on a user's PATH (see cli.h).
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/errors.h"
#include "common/program.h"
#include "kaldex/cli.h"
#include "kaldex/configuration.h"

namespace {

// One key on a terminal (shown once pressed), one line otherwise.
std::optional<char> read_answer() {
    if (!::isatty(STDIN_FILENO)) return kaldex::cli::answer_from_line(std::cin);
    std::optional<char> answer;
    try {
        int key = kaldex::real_console().read_key();
        if (key > ' ' && key < 127) {
            answer = static_cast<char>(key);
            std::cout << *answer;
        } else {
            answer = '\0';
        }
    } catch (const kaldex::EndOfInput&) {
    }
    kaldex::restore_terminal();
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kaldex::cli::Context ctx{kaldex::executable_folder(argv[0]), std::cout, std::cerr, read_answer};
    return kaldex::cli::run_kaldex(args, ctx);
}
