#include "program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "errors.h"
#include "file_set.h"

namespace kaldex {

std::filesystem::path executable_folder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : ".", ec).parent_path();
}

void hand_over(ProgramName name, const char* argv0) {
    const std::string program(name.view());
    std::filesystem::path target = executable_folder(argv0) / program;
    std::string path = target.string();
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(path.c_str(), args);
    int err = errno;
    std::fprintf(stderr, "KALDEX: cannot start %s: %s (looked in %s)\n", program.c_str(),
                 err == ENOENT ? "the program is not installed" : std::strerror(err),
                 target.parent_path().c_str());
}

int run_program(const char* name, ProgramFunction fn, int /*argc*/, char** argv) {
    const char* argv0 = argv && argv[0] ? argv[0] : name;
    ProgramName next;
    try {
        try {
            ConfigFile file = ConfigFile::load(".");
            Config cfg = startup(".", file);
            finish_interrupted_commit(cfg);
            FilePrinter printer("PRINTER.TXT");
            Environment env{cfg, file, real_console(), printer, executable_folder(argv0)};
            try {
                next = fn(env);
            } catch (const Abandoned&) {
                next = programs::kMenu;
            }
            printer.flush();
        } catch (...) {
            real_console().write("\r\n");
            real_console().flush();
            throw;
        }
    } catch (const EndOfInput&) {
        restore_terminal();
        std::fprintf(stderr, "%s: keyboard input ended; the program stopped\n", name);
        return 3;
    } catch (const std::exception& e) {
        restore_terminal();
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    // Flush what the screen still holds before the terminal is given back.
    real_console().cursor_visible(true);
    real_console().flush();
    restore_terminal();
    if (next.none()) return 0;
    std::fflush(nullptr);
    hand_over(next, argv0);
    return 2;
}

}  // namespace kaldex
